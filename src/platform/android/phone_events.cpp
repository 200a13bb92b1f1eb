#include "platform/android/phone_events.hpp"

namespace plat {

PhoneEventFilter::PhoneEventFilter(DesktopLifecycle& lifecycle, eng::AppEvents& events)
    : lifecycle_(lifecycle), events_(events), gameThread_(SDL_ThreadID()) {
  if (!SDL_GetEventFilter(&previous_, &previousData_)) previous_ = nullptr, previousData_ = nullptr;
  SDL_SetEventFilter(&PhoneEventFilter::filter, this);
}

PhoneEventFilter::~PhoneEventFilter() {
  SDL_SetEventFilter(previous_, previousData_);
}

int SDLCALL PhoneEventFilter::filter(void* self, SDL_Event* e) {
  return static_cast<PhoneEventFilter*>(self)->take(*e);
}

// Returns 1 to keep the event in the queue, 0 to drop it.
int PhoneEventFilter::take(SDL_Event& e) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
    case SDL_APP_TERMINATING:
      if (SDL_ThreadID() != gameThread_) return 1;
      ++handedOver_;
      lifecycle_.handle(e, events_);
      // The loop still has to see the end coming, to stop; the lifecycle
      // raises exiting only once.
      return e.type == SDL_APP_TERMINATING ? 1 : 0;
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
      // The halves the game has no use for: the leave was taken at "will
      // enter background", the return is taken at "did enter foreground".
      return SDL_ThreadID() == gameThread_ ? 0 : 1;
    default:
      return previous_ ? previous_(previousData_, &e) : 1;
  }
}

}  // namespace plat
