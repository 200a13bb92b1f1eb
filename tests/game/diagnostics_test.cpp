// Trouble that a headless run gets past (a missing asset folder, a damaged
// save) reaches the platform's log and stays off stderr unless the run is
// verbose, as the scenario runner's --verbose asks once the device is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/temp_dir.hpp"
#include "app/headless_host.hpp"
#include "game/scenario/scenario.hpp"

namespace testing_game {
namespace {

namespace fs = std::filesystem;

struct Trouble {
  const char* name;
  bool withArt, withFonts;  // the asset folders the run finds
  const char* save;         // a save file found in the save folder, or nullptr
  const char* reported;     // what the log must say
};

void PrintTo(const Trouble& t, std::ostream* os) {
  *os << t.name;
}

struct Outcome {
  std::string stderrText;
  std::vector<std::string> logged;
};

// Plays to the title screen and takes a screenshot (which draws every text),
// on assets made of the real art and fonts, or without them.
Outcome play(const Trouble& t, const fs::path& dir, bool verbose) {
  const fs::path assets = dir / "assets", save = dir / "save";
  fs::create_directories(assets);
  fs::create_directories(save);
  const fs::path real(TRELVANE_TEST_ASSETS);
  if (t.withArt) fs::create_directory_symlink(real / "art", assets / "art");
  if (t.withFonts) fs::create_directory_symlink(real / "fonts", assets / "fonts");
  if (t.save) std::ofstream(save / "trelvane.json", std::ios::binary) << t.save;

  Outcome r;
  testing::internal::CaptureStderr();
  {
    app::HeadlessHost host(assets.string(), save.string());
    host.device().log().setVerbose(verbose);
    std::ostringstream out, err;
    game::ScenarioRunner runner(host, 1, out, err);
    int n = 0;
    for (const std::string& line :
         std::vector<std::string>{"wait 6000", "shot " + (dir / "title.png").string()}) {
      EXPECT_LT(runner.step(line, ++n), 0) << line << ": " << err.str();
    }
    r.logged = host.device().log().lines();
  }
  r.stderrText = testing::internal::GetCapturedStderr();
  return r;
}

class HeadlessTrouble : public ::testing::TestWithParam<Trouble> {};

TEST_P(HeadlessTrouble, IsLoggedAndStaysOffStderr) {
  testing_platform::TempDir dir;
  const Outcome r = play(GetParam(), dir.path(), false);
  EXPECT_EQ(r.stderrText, "");
  EXPECT_TRUE(
      std::any_of(r.logged.begin(), r.logged.end(),
                  [&](const std::string& l) { return l.find(GetParam().reported) != std::string::npos; }))
      << "the log holds " << r.logged.size() << " lines";
}

TEST_P(HeadlessTrouble, VerboseShowsEveryLineOnceThoseBeforeTheAskToo) {
  testing_platform::TempDir dir;
  const Outcome r = play(GetParam(), dir.path(), true);
  std::string shown;
  for (const std::string& line : r.logged) shown += line + "\n";
  EXPECT_NE(shown.find(GetParam().reported), std::string::npos) << shown;
  EXPECT_EQ(r.stderrText, shown);
}

INSTANTIATE_TEST_SUITE_P(
    Assets, HeadlessTrouble,
    ::testing::Values(Trouble{"NoArtFolder", false, true, nullptr, "art: no art folder at "},
                      Trouble{"NoFontFolder", true, false, nullptr, "fonts: cannot open "},
                      Trouble{"DamagedSave", true, true,
                              "{\"lastFrame\":{\"t\":\"i\",\"v\":", "no saved game could be read"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_game
