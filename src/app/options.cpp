/*
 * Turns the program's arguments into Options, or into one error message for the user.
 * parseOptions() walks the arguments once, left to right, and stops at the first one it can't use.
 * Rules that involve two options are checked after the walk, so the order on the command line
 * doesn't matter to them. The caller must look at the error before using the options, which may be
 * half filled.
 */
#include "app/options.hpp"

#include <charconv>

namespace app {

namespace {

// True only when the whole string is one number. from_chars stops at the first character that
// doesn't fit, so "12px" leaves p at the "p" and fails; an empty string, a leading "+" or space,
// and a number too large for long long fail as well. After a failure, out may still have been
// changed.
bool parseInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// Printed on stdout for --help and on stderr after an error. The default size and seed are typed
// into the text, so a change to those defaults in Options needs the same change here.
std::string usage() {
  return "Usage: trelvane [OPTION]...\n"
         "Trelvane, a point-and-click escape game: find the clues, open the locks and get\n"
         "out of the house on the moor.\n"
         "\n"
         "  -h, --help           show this help and exit\n"
         "      --version        show the version and exit\n"
         "      --windowed       play in a window (the default)\n"
         "      --fullscreen     play full screen\n"
         "      --size WxH       window size in pixels (default 800x480)\n"
         "      --save-dir DIR   where the saved game lives\n"
         "      --assets DIR     where the baked art, sounds and fonts are\n"
         "      --headless       no window, no sound device: the virtual clock\n"
         "      --scenario FILE  run the commands of FILE, then exit: on the virtual clock\n"
         "                       with --headless, else in the window at real time\n"
         "      --seed N         seed of the game's random source (headless default 1)\n"
         "      --trace-screens  print a line each time the screen changes, and each time\n"
         "                       the window leaves, returns or closes\n"
         "      --trace-costs    in the window: at exit, print the art held on each screen\n"
         "                       and the time the frames took\n"
         "      --verbose        with --headless: show the game's diagnostics\n"
         "      --shots DIR      with --headless: a shot's relative path is taken inside DIR\n"
         "      --no-shots       with --headless: shot lines draw nothing (a quick run)\n"
         "      --record FILE    in the window: write what the player does as a scenario\n"
         "                       that --headless --scenario FILE plays again\n"
         "\n"
         "The saved game is kept in $XDG_DATA_HOME/Trelvane/trelvane/ (by default\n"
         "~/.local/share/Trelvane/trelvane/). Escape is the phone's back key.\n"
         "See trelvane(6) for more.\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i past it, so the loop doesn't read
    // it as an option. Whatever comes next is taken, even with a leading dash: "--save-dir
    // --headless" names a folder called "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--windowed") {
      // --windowed and --fullscreen set the same flag, so the later one wins.
      o.fullscreen = false;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--trace-screens") {
      o.traceScreens = true;
    } else if (a == "--trace-costs") {
      o.traceCosts = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--size") {
      if (!value(v)) return r;
      // "1280x720" splits at index 4 into "1280" and "720". A second x, as in "800x480x2", stays
      // in the height and makes parseInt() fail. The limits below also keep both numbers well
      // inside an int.
      std::size_t x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) || w < 80 ||
          h < 48 || w > 16384 || h > 16384) {
        r.error = "--size wants WIDTHxHEIGHT, like 1280x720";
        return r;
      }
      o.width = int(w);
      o.height = int(h);
    } else if (a == "--save-dir") {
      if (!value(v)) return r;
      o.saveDir = v;
    } else if (a == "--assets") {
      if (!value(v)) return r;
      o.assetDir = v;
    } else if (a == "--scenario") {
      if (!value(v)) return r;
      o.scenario = v;
    } else if (a == "--record") {
      if (!value(v)) return r;
      o.record = v;
    } else if (a == "--shots") {
      if (!value(v)) return r;
      o.shotsDir = v;
    } else if (a == "--no-shots") {
      o.noShots = true;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      long long n = 0;
      // The upper limit is the largest uint32_t, so the cast below loses nothing: 4294967295 is
      // taken and 4294967296 refused.
      if (!parseInt(v, n) || n < 0 || n > 0xFFFFFFFFll) {
        r.error = "--seed wants a whole number";
        return r;
      }
      o.seed = uint32_t(n);
      // Tells "--seed 1" from the default 1: a game played in the window draws a random seed
      // unless this is set.
      o.seedGiven = true;
    } else if (a == "--save-soak") {
      if (!value(v)) return r;
      long long n = 0;
      // Zero is allowed and means no end. The upper limit fits even a 32-bit long.
      if (!parseInt(v, n) || n < 0 || n > 1000000000) {
        r.error = "--save-soak wants a count of saves";
        return r;
      }
      o.saveSoak = long(n);
    } else if (a == "--save-check") {
      o.saveCheck = true;
    } else {
      r.error = "unknown option " + a;
      return r;
    }
  }
  // Each check overwrites the message of the one before, so when several rules are broken the last
  // one is reported.
  if (o.verbose && !o.headless) r.error = "--verbose runs only with --headless";
  if (o.traceCosts && o.headless) r.error = "--trace-costs runs only in the window";
  if ((o.shotsDir || o.noShots) && !o.headless) r.error = "--shots and --no-shots run only with --headless";
  if (o.record && o.headless) r.error = "--record runs only in the window";
  if (o.shotsDir && o.noShots) r.error = "--shots and --no-shots cannot go together";
  if ((o.saveSoak || o.saveCheck) && !o.saveDir) r.error = "--save-soak and --save-check need --save-dir";
  return r;
}

}  // namespace app
