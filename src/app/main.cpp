// trelvane: the game in a desktop window, or headless on the virtual clock
// for scenarios.
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/asset_dir.hpp"
#include "app/headless_host.hpp"
#include "app/options.hpp"
#include "app/recorder.hpp"
#include "app/save_soak.hpp"
#include "app/window_scenario.hpp"
#include "engine/stage.hpp"
#include "game/game.hpp"
#include "game/scenario/scenario.hpp"
#include "game/shell/ads.hpp"
#include "platform/sdl2/desktop_app.hpp"
#include "platform/sdl2/desktop_platform.hpp"
#include "platform/stderr_log.hpp"

namespace {

app::AssetDir assetDir(const app::Options& o) {
  return app::findAssetDir(o.assetDir, app::programDir(), TRELVANE_DATA_FROM_PROGRAM);
}

// The scenario's lines, from its file or from stdin; false after a message.
bool readScenario(const app::Options& o, std::vector<std::string>& lines) {
  // Without --scenario the lines come from stdin, up to its end. Only runHeadless() can take that
  // way, as runWindow() calls this only when a file is named.
  if (o.scenario) {
    std::ifstream in(*o.scenario);
    if (!in) {
      std::cerr << "trelvane: cannot read the scenario " << *o.scenario << "\n";
      return false;
    }
    // Blank lines are kept too, so a line's index plus one is its number in the file, which
    // WindowScenario puts in its messages.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  } else {
    for (std::string line; std::getline(std::cin, line);) lines.push_back(line);
  }
  return true;
}

int runHeadless(const app::Options& o) {
  std::vector<std::string> lines;
  if (!readScenario(o, lines)) return 2;
  const app::AssetDir assets = assetDir(o);
  app::HeadlessHost host(assets.dir.string(), o.saveDir);
  host.device().log().setVerbose(o.verbose);
  // Missing assets give a warning here, not an exit.
  if (!assets.found) host.device().log().warn(app::notFoundLine(assets));
  host.setShots(o.shotsDir, o.noShots);
  game::ScenarioRunner runner(host, o.seed, std::cout, std::cerr);
  return runner.run(lines);
}

// One console line each time the main timeline shows another screen.
void traceScreens(game::TrelvaneGame& g) {
  // Shared, because the frame callback outlives this call and has to remember the label from one
  // frame to the next. It starts empty, so the first label that isn't empty is printed.
  auto last = std::make_shared<std::string>();
  g.stage().timers().eachFrame([&g, last] {
    std::string label = g.root().currentLabel();
    if (label != *last) {
      *last = label;
      std::cout << "screen " << label << std::endl;
    }
  });
}

int cannotRecord(const app::Options& o) {
  std::cerr << "trelvane: cannot write the recording " << *o.record << "\n";
  return 2;
}

// The recording's last lines, and the state the window ended in, which its
// replay's dump must show again.
void endRecording(app::Recorder& rec, game::TrelvaneGame& g) {
  rec.finish();
  std::cout << game::ScenarioRunner::gameDump(g) << std::endl;
}

// A scenario file makes WindowScenario drive the window; otherwise the player does. Either way the
// recorder must exist before runDesktop(), since its constructor writes the seed and the other
// opening lines ahead of the first event.
int runWindow(const app::Options& o) {
  const app::AssetDir assets = assetDir(o);
  if (!assets.found) plat::stderrLog().warn(app::notFoundLine(assets));
  plat::DesktopOptions d;
  d.assetDir = assets.dir.string();
  d.saveDir = o.saveDir.value_or("");
  d.fullscreen = o.fullscreen;
  d.width = o.width;
  d.height = o.height;
  d.traceLifecycle = o.traceScreens;
  d.traceCosts = o.traceCosts;
  plat::DesktopPlatform device(d);
  if (o.scenario) {
    // A scenario replays the same game each run: the headless default seed.
    std::vector<std::string> lines;
    if (!readScenario(o, lines)) return 2;
    app::WindowScenario scenario(device, std::move(lines), o.seed, std::cout, std::cerr);
    if (o.traceScreens) traceScreens(scenario.game());
    std::optional<app::Recorder> rec;
    // Asked right after opening, so a file that can't be written ends the run before the loop
    // starts.
    if (o.record && !rec.emplace(*o.record, scenario.game(), device, o.seed).ok()) return cannotRecord(o);
    const int code = plat::runDesktop(scenario.game(), device, d, &scenario, rec ? &*rec : nullptr);
    if (rec) endRecording(*rec, scenario.game());
    // A non-zero code from the window loop wins; the scenario's own code counts only when the loop
    // returned 0.
    return code != 0 ? code : scenario.exitCode();
  }
  eng::Platform platform = device.platform();
  // Drawn once and kept, because the game and the recorder must get the same number or the replay
  // would be another game.
  const uint32_t seed = o.seedGiven ? o.seed : std::random_device{}();
  game::TrelvaneGame g(platform, device.images(), seed);
  if (o.traceScreens) traceScreens(g);
  std::optional<app::Recorder> rec;
  if (o.record && !rec.emplace(*o.record, g, device, seed).ok()) return cannotRecord(o);
  const int code = plat::runDesktop(g, device, d, nullptr, rec ? &*rec : nullptr);
  // Has to wait until the loop has returned: the close line is timed by the game's clock at that
  // moment.
  if (rec) endRecording(*rec, g);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  app::ParseResult parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  const app::Options& o = parsed.options;
  // Checked before --help and --version, so "--help --bogus" prints the error and exits with 2.
  if (!parsed.error.empty()) {
    std::cerr << "trelvane: " << parsed.error << "\n" << app::usage();
    return 2;
  }
  if (o.help) {
    std::cout << app::usage();
    return 0;
  }
  if (o.version) {
    std::cout << "trelvane " << TRELVANE_VERSION << "\n";
    return 0;
  }
  // This tests whether a count was given, not its value, so "--save-soak 0" comes here too and
  // saves without end. parseOptions() has refused both aids without --save-dir, so saveDir holds a
  // value.
  if (o.saveSoak) return app::saveSoak(*o.saveDir, *o.saveSoak, std::cout);
  if (o.saveCheck) return app::saveCheck(*o.saveDir, std::cout);
  return o.headless ? runHeadless(o) : runWindow(o);
}
