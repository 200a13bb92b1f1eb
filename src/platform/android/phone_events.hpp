// The phone's leave and return, taken from SDL's app events the moment they
// are raised.
//
// On Android, SDL raises SDL_APP_WILLENTERBACKGROUND and its fellows inside
// the event pump, on the game's thread, and freezes that thread as soon as
// the pause has left the queue; the process may then be killed without
// another word. The filter hands each one to the lifecycle as it is raised,
// ahead of whatever waits in the queue, so the game has saved before the
// pump can freeze (leave: deactivate; return: activate, displayActivate;
// terminating: exiting). The game's logic runs on its one thread only: an
// app event raised on any other thread (the Java thread of older SDL
// releases) is left in the queue for the loop to hand over in its turn, as
// the desktop does. Every other event passes on untouched.
#pragma once

#include <SDL_events.h>
#include <SDL_thread.h>

#include "engine/platform.hpp"
#include "platform/sdl2/desktop_lifecycle.hpp"

namespace plat {

class PhoneEventFilter {
 public:
  // Installs itself as SDL's event filter; construct it on the game's thread.
  PhoneEventFilter(DesktopLifecycle& lifecycle, eng::AppEvents& events);
  // Puts back the filter that was there before.
  ~PhoneEventFilter();
  PhoneEventFilter(const PhoneEventFilter&) = delete;
  PhoneEventFilter& operator=(const PhoneEventFilter&) = delete;

  // App events handed over at once, on the game's thread.
  int handedOver() const { return handedOver_; }

 private:
  static int SDLCALL filter(void* self, SDL_Event* e);
  int take(SDL_Event& e);

  DesktopLifecycle& lifecycle_;
  eng::AppEvents& events_;
  SDL_threadID gameThread_;
  SDL_EventFilter previous_ = nullptr;
  void* previousData_ = nullptr;
  int handedOver_ = 0;
};

}  // namespace plat
