// The command line of the trelvane program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool fullscreen = false;
  int width = 800;
  int height = 480;
  std::optional<std::string> saveDir;
  std::optional<std::string> assetDir;
  bool headless = false;
  std::optional<std::string> scenario;
  uint32_t seed = 1;
  bool seedGiven = false;
  bool traceScreens = false;
  bool traceCosts = false;              // window: the art held on each screen and the frame times, at exit
  bool verbose = false;                 // headless: show the engine's and the game's diagnostics
  std::optional<std::string> shotsDir;  // headless: where a `shot` with a relative path goes
  bool noShots = false;                 // headless: `shot` lines draw nothing
  std::optional<std::string> record;    // window: the player's game written down as a scenario
  // Test aids, not in the usage text (save_soak.hpp).
  std::optional<long> saveSoak;
  bool saveCheck = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
