/*
 * Sorts SDL events into leaving the front, returning to it, or stopping. handle() picks the
 * outcome, while setInFront() and leave() keep the flags that make a repeated event raise nothing.
 * Both set their flag before calling a listener, so a listener that calls back in meets the new
 * state.
 */
#include "platform/sdl2/desktop_lifecycle.hpp"

#include <SDL.h>

namespace plat {

namespace {

// Listeners may replace themselves while they run; call a copy.
void raise(const std::function<void()>& listener) {
  if (!listener) return;
  std::function<void()> copy = listener;
  copy();
}

}  // namespace

std::string DesktopLifecycle::cpuArchitecture() const {
#if defined(__arm__) || defined(__aarch64__) || defined(_M_ARM) || defined(_M_ARM64)
  return "ARM";
#else
  return "x86";
#endif
}

void DesktopLifecycle::keepAwake() {
  SDL_DisableScreenSaver();
}

void DesktopLifecycle::setInFront(bool front, eng::AppEvents& events) {
  // Once exiting has been raised, a late hide or show of the closing window raises nothing more.
  if (front == inFront_ || exiting_) return;
  inFront_ = front;
  if (trace) trace(front ? "app back in front" : "app left the front");
  if (front) {
    raise(events.activate);
    raise(events.displayActivate);
  } else {
    raise(events.deactivate);
  }
}

bool DesktopLifecycle::handle(const SDL_Event& e, eng::AppEvents& events) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      leave(events);
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      setInFront(false, events);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setInFront(true, events);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          leave(events);
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
          windowSeen_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          // inFront_ starts true, so with an early hide ignored here, the show that follows it
          // raises nothing either.
          if (windowSeen_) setInFront(false, events);
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          setInFront(true, events);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return false;
}

void DesktopLifecycle::leave(eng::AppEvents& events) {
  // A quit event after a window close stops here, though handle() still returns true for it.
  if (exiting_) return;
  exiting_ = true;
  if (trace) trace("app exiting");
  raise(events.exiting);
}

}  // namespace plat
