// How the desktop build is started: where the assets and saves are, and
// whether it runs in a window or fills the screen.
#pragma once

#include <string>

namespace plat {

struct DesktopOptions {
  std::string assetDir;     // empty: "assets" beside the executable
  std::string saveDir;      // empty: the user's preference folder for the game
  bool fullscreen = false;  // desktop fullscreen instead of a window
  int width = 800;          // window size; the window stays resizable
  int height = 480;
  bool traceLifecycle = false;  // a console line each time the app leaves, returns or exits
  // At exit, console lines with the art held on each screen and the frame times.
  bool traceCosts = false;
};

}  // namespace plat
