// The desktop main loop: device events in, real time to the stage, one
// drawn frame out per display refresh. Returns the process exit code once
// the window closes or the game asks to exit.
#pragma once

#include "engine/app.hpp"
#include "platform/sdl2/desktop_options.hpp"
#include "platform/sdl2/desktop_platform.hpp"

namespace plat {

// Opens the window (size and fullscreen from `options`), raises `invoke`
// once as the app's launch, then runs until the window is closed, SDL quits,
// or the game or the lifecycle asks to exit; `exiting` is raised once before
// it returns, whichever way it ends. Returns 0, or 1 when no window could be
// opened. Prints "first frame presented after N ms" (N counted
// from the platform's start-up) once the first frame is on screen.
int runDesktop(eng::Game& game, DesktopPlatform& platform, const DesktopOptions& options);

}  // namespace plat
