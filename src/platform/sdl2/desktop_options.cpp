/*
 * Reads the command line into DesktopOptions and returns the arguments it does not recognise, in
 * their order. A field keeps its earlier value when its flag is absent or its size is refused, and
 * a later flag overrides an earlier one.
 */
#include "platform/sdl2/desktop_options.hpp"

#include <cstdio>
#include <iostream>

namespace plat {

std::vector<std::string> parseDesktopArgs(int argc, char** argv, DesktopOptions& o) {
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--windowed") {
      o.fullscreen = false;
    } else if ((arg == "--assets" || arg == "--save-dir" || arg == "--size") && !hasValue) {
      std::cerr << arg << " needs a value\n";
    } else if (arg == "--assets") {
      o.assetDir = argv[++i];
    } else if (arg == "--save-dir") {
      o.saveDir = argv[++i];
    } else if (arg == "--size") {
      int w = 0, h = 0;
      char tail = 0;
      const char* value = argv[++i];
      // The %c catches trailing text: 1280x720 converts two items and passes, 1280x720p converts
      // three and is refused.
      if (std::sscanf(value, "%dx%d%c", &w, &h, &tail) == 2 && w >= 80 && h >= 48 && w <= 16384 &&
          h <= 16384) {
        o.width = w;
        o.height = h;
      } else {
        std::cerr << "--size wants WIDTHxHEIGHT (like 1280x720), not \"" << value
                  << "\"; keeping " << o.width << "x" << o.height << "\n";
      }
    } else {
      rest.push_back(arg);
    }
  }
  return rest;
}

}  // namespace plat
