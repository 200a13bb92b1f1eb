// The desktop main loop: device events in, real time to the stage, a frame
// drawn only when the picture changed and at most one per display refresh.
// With nothing moving it sleeps until the next event or the next thing due
// (a timer, a timeline frame), presenting nothing. Returns the process exit
// code once the window closes or the game asks to exit.
#pragma once

#include "engine/app.hpp"
#include "platform/sdl2/desktop_options.hpp"
#include "platform/sdl2/desktop_platform.hpp"

union SDL_Event;

namespace plat {

// Hears each device event once the loop has handed it to the game (a
// recording of what the player does).
class EventEar {
 public:
  virtual ~EventEar() = default;
  virtual void heard(const SDL_Event& e) = 0;
};

// Stands in for the player (a scenario played in the window): the loop lets
// it act once a turn, before it reads the device's events, so what it puts in
// SDL's event queue reaches the game through the desktop's own input path.
class Autopilot {
 public:
  virtual ~Autopilot() = default;
  // Does what is due by `nowMs` (real ms since the loop began); false once it
  // is done, and the loop then ends as if the window were closed.
  virtual bool act(double nowMs) = 0;
  // When it next has something to do (real ms since the loop began).
  virtual double nextActAt() const = 0;
};

// Opens the window (size and fullscreen from `options`), raises `invoke`
// once as the app's launch, then runs until the window is closed, SDL quits,
// or the game or the lifecycle asks to exit; `exiting` is raised once before
// it returns, whichever way it ends. Returns 0, or 1 when no window could be
// opened. Prints "first frame presented after N ms" (N counted
// from the process's exec where the system says when that was, else from the
// platform's start-up) once the first frame is on screen.
// With an autopilot, it plays the part of the player until it is done.
int runDesktop(eng::Game& game, DesktopPlatform& platform, const DesktopOptions& options,
               Autopilot* autopilot = nullptr, EventEar* ear = nullptr);

}  // namespace plat
