// How the desktop build is started: where the assets and saves are, and
// whether it runs in a window or fills the screen.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct DesktopOptions {
  std::string assetDir;     // empty: "assets" beside the executable
  std::string saveDir;      // empty: the user's preference folder for the game
  bool fullscreen = false;  // desktop fullscreen instead of a window
  int width = 800;          // window size; the window stays resizable
  int height = 480;
};

// Takes --fullscreen, --windowed, --size WxH, --assets DIR and --save-dir DIR
// from the command line (a bad value is reported and the default kept) and
// returns every argument it did not know, in order, for the caller.
std::vector<std::string> parseDesktopArgs(int argc, char** argv, DesktopOptions& options);

}  // namespace plat
