// A game on the headless platform, driven through the scenario runner the
// way a player plays: taps at screen positions and the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "app/headless_host.hpp"
#include "game/game.hpp"
#include "game/scenario/scenario.hpp"
#include "game/shell/ads.hpp"

namespace testing_game {

using nlohmann::json;

// Milestones of the screen flow, in virtual milliseconds.
constexpr int kLoaderToTitleMs = 5000 + 249 * 1000 / 30 + 100;
constexpr int kStoryMs = 193 * 1000 / 30 + 100;

class Session {
 public:
  explicit Session(std::optional<std::string> saveDir = std::nullopt, uint32_t seed = 1)
      : host_(TRELVANE_TEST_ASSETS, std::move(saveDir)), runner_(host_, seed, out_, err_) {}

  // Runs scenario lines; a failing line fails the test with the runner's message.
  void run(const std::string& script) {
    std::istringstream in(script);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      int code = runner_.step(line, ++n);
      ASSERT_LT(code, 0) << "'" << line << "': " << err_.str();
    }
  }
  // Exit code of one line (for lines that are meant to fail).
  int code(const std::string& line) { return runner_.step(line, 1); }

  json dump() { return json::parse(runner_.dump()); }
  json probe(const std::string& path) {
    out_.str("");
    run("probe " + path);
    return json::parse(out_.str());
  }
  bool exists(const std::string& path) {
    return game::ScenarioRunner::resolve(*game().stage().root(), path) != nullptr;
  }

  // A tap at the centre of where PATH lies, on whatever covers it there.
  void tapWhere(const std::string& path) {
    json b = probe(path)["bounds"];
    const int x = int(float(b[0]) + float(b[2]) / 2), y = int(float(b[1]) + float(b[3]) / 2);
    run("tapxy " + std::to_string(x) + " " + std::to_string(y));
  }

  void toTitle() { run("wait " + std::to_string(kLoaderToTitleMs)); }
  void toStory() {
    toTitle();
    run("tap play_btn");
  }
  void toRoom1() {
    toStory();
    run("wait " + std::to_string(kStoryMs) + "\ntap story.next_btn\nwait 500");
  }

  game::TrelvaneGame& game() { return runner_.game(); }
  game::Ads& root() { return game().root(); }
  app::HeadlessHost& host() { return host_; }
  std::string errors() const { return err_.str(); }

 private:
  app::HeadlessHost host_;
  std::ostringstream out_, err_;
  game::ScenarioRunner runner_;
};

}  // namespace testing_game
