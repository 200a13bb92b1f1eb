#include "platform/sdl2/desktop_app.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl2/pointer_map.hpp"

namespace plat {

namespace {

constexpr double kMaxStepMs = 250;  // a stall is not replayed as a burst
constexpr double kEarlyMs = 1;      // a display frame may begin this much early
constexpr int kLongestSleepMs = 60000;

// Listeners may replace themselves while they run; call a copy.
template <class F, class... A>
void raise(const F& listener, A&&... args) {
  if (!listener) return;
  F copy = listener;
  copy(std::forward<A>(args)...);
}

bool overHandCursor(const eng::Stage& stage, eng::Vec2 p) {
  for (const eng::Clip* c = stage.hitTest(p); c; c = c->parent())
    if (c->handCursor) return true;
  return false;
}

class Loop {
 public:
  Loop(eng::Game& game, DesktopPlatform& p, Autopilot* autopilot, EventEar* ear)
      : game_(game), p_(p), autopilot_(autopilot), ear_(ear) {}
  int run();

 private:
  void handle(const SDL_Event& e) {
    take(e);
    if (ear_) ear_->heard(e);
  }
  void take(const SDL_Event& e);
  void updateCursor();
  double displayFrameMs() const;
  eng::Vec2 toStage(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(p_.window(), &w, &h);
    return windowToStage(float(x), float(y), w, h);
  }

  eng::Game& game_;
  DesktopPlatform& p_;
  Autopilot* autopilot_;
  EventEar* ear_;
  bool quit_ = false;
  bool redraw_ = true;  // the window needs its picture again, changed or not
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  bool mouseMoved_ = false;
  int mouseX_ = 0, mouseY_ = 0;
  bool handShown_ = false;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
};

void Loop::take(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
    redraw_ = true;
  if (p_.lifecycle().handle(e, game_.events())) {
    quit_ = true;
    return;
  }
  eng::Stage& stage = game_.stage();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        stage.pointerDown(toStage(e.button.x, e.button.y));
      else
        stage.pointerUp(toStage(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouseMoved_ = true;
      mouseX_ = e.motion.x;
      mouseY_ = e.motion.y;
      break;
    case SDL_FINGERDOWN:
      if (fingerDown_) break;  // only the first finger down is the pointer
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      stage.pointerDown(touchToStage(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      stage.pointerUp(touchToStage(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      eng::KeyPress key;
      key.code = e.key.keysym.sym;
      key.name = SDL_GetKeyName(e.key.keysym.sym);
      const SDL_Scancode sc = e.key.keysym.scancode;
      key.back = sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK;
      raise(game_.events().keyDown, key);
      break;
    }
    default:
      break;
  }
}

// One hit test per frame at most, however many motion events came in.
void Loop::updateCursor() {
  if (!mouseMoved_ || !arrow_ || !hand_) return;
  mouseMoved_ = false;
  const bool hand = overHandCursor(game_.stage(), toStage(mouseX_, mouseY_));
  if (hand == handShown_) return;
  handShown_ = hand;
  SDL_SetCursor(hand ? hand_ : arrow_);
}

// The display's frame time; 60 Hz where the display does not say.
double Loop::displayFrameMs() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(p_.window(), &mode) == 0 && mode.refresh_rate > 0)
    return 1000.0 / mode.refresh_rate;
  return 1000.0 / 60;
}

// Each turn: the autopilot, the events, the stage advanced by the real time
// gone, and a frame drawn only when the picture changed, no sooner than one
// display frame after the last. Then it sleeps until an event or the next
// thing due: the stage's next change (a timer, a timeline frame, the next
// display frame while a tween runs), the next draw, the network's next look.
int Loop::run() {
  const double toMs = 1000.0 / double(SDL_GetPerformanceFrequency());
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  raise(game_.events().invoke);

  eng::Stage& stage = game_.stage();
  const uint64_t began = SDL_GetPerformanceCounter();
  auto clock = [&] { return double(SDL_GetPerformanceCounter() - began) * toMs; };
  const double frameMs = displayFrameMs();
  bool firstShown = false;
  double last = 0;        // when the stage was last advanced
  double sleptMs = 0;     // of the time since, how much was spent asleep
  double drawnAt = -1e9;  // when the last presented frame was begun
  uint64_t drawn = 0;     // its picture
  while (!quit_) {
    if (autopilot_ && !autopilot_->act(clock())) break;
    SDL_Event e;
    while (!quit_ && SDL_PollEvent(&e)) handle(e);
    if (quit_ || p_.lifecycle().exitRequested()) break;

    const double now = clock();
    const double realMs = now - last;
    last = now;
    stage.advance(std::min(realMs, sleptMs + kMaxStepMs));
    if (p_.network().changed(realMs)) raise(game_.events().networkChange);
    if (p_.lifecycle().exitRequested()) break;
    updateCursor();

    // A hidden window is not drawn: presenting into it can block for good.
    const bool hidden = SDL_GetWindowFlags(p_.window()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
    bool waiting = false;  // a changed picture waits for its display frame
    if (!hidden) {
      const uint64_t picture = stage.pictureStamp();
      if (picture != drawn || redraw_) {
        if (now - drawnAt >= frameMs - kEarlyMs) {
          drawnAt = now;
          drawn = picture;
          redraw_ = false;
          stage.render(*p_.renderer());
          SDL_RenderPresent(p_.sdlRenderer());
          if (!firstShown) {
            firstShown = true;
            const double ms = double(SDL_GetPerformanceCounter() - p_.startedAt()) * toMs;
            p_.log().warn("first frame presented after " + std::to_string(long(ms + 0.5)) + " ms");
          }
        } else {
          waiting = true;
        }
      }
    }

    const double nextFrame = hidden ? now + frameMs : std::max(now, drawnAt + frameMs);
    double wake = now + (stage.nextChangeAt() - stage.now());
    if (wake <= now || waiting) wake = std::max(wake, nextFrame);
    if (autopilot_) wake = std::min(wake, autopilot_->nextActAt());
    wake = std::min(wake, now + p_.network().untilNextLook());
    const double sleep = std::ceil(wake - clock());
    if (sleep >= 1) {
      const double from = clock();
      if (SDL_WaitEventTimeout(&e, int(std::min(sleep, double(kLongestSleepMs))))) handle(e);
      sleptMs = clock() - from;
    } else {
      sleptMs = 0;
    }
  }

  p_.lifecycle().leave(game_.events());  // the game's own exit also gets its last save
  SDL_SetCursor(SDL_GetDefaultCursor());
  if (arrow_) SDL_FreeCursor(arrow_);
  if (hand_) SDL_FreeCursor(hand_);
  return 0;
}

}  // namespace

int runDesktop(eng::Game& game, DesktopPlatform& platform, const DesktopOptions& options,
               Autopilot* autopilot, EventEar* ear) {
  if (!platform.openWindow(options)) return 1;
  if (options.traceLifecycle)
    platform.lifecycle().trace = [](const char* line) { std::cout << line << std::endl; };
  const int code = Loop(game, platform, autopilot, ear).run();
  platform.closeWindow();
  return code;
}

}  // namespace plat
