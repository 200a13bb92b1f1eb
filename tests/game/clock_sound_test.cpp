// The clock, the score, the music loop and the sound panel in the rooms.
#include "session.hpp"

#include <filesystem>

#include "../platform/temp_dir.hpp"

namespace testing_game {
namespace {

struct ClockCase {
  int seconds;
  const char* shown;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << c.seconds << " s";
}

class ClockFormat : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockFormat, ShowsMinutesAndSecondsPaddedToTwoDigits) {
  Session s;
  s.toRoom1();
  s.run("wait " + std::to_string(GetParam().seconds * 1000 + 500));
  EXPECT_EQ(s.probe("tmt.timer_txt")["text"], GetParam().shown);
  json d = s.dump();
  EXPECT_EQ(d["root"]["timerunss"], GetParam().seconds);
  EXPECT_EQ(d["root"]["score"], 7 * GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Clock, ClockFormat,
                         ::testing::Values(ClockCase{0, "00:00"}, ClockCase{61, "01:01"},
                                           ClockCase{3599, "59:59"}, ClockCase{6000, "100:00"}),
                         [](const auto& info) { return "After" + std::to_string(info.param.seconds) + "s"; });

TEST(SoundPanel, OpensOnceHoldsTheClockAndGoesOnFromTheSameSecond) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\nwait 2000");  // after the map intro
  const int at = s.dump()["root"]["timerunss"];
  s.run("tap mute_btn\nwait 100");
  EXPECT_TRUE(s.dump()["locked"]);  // sliding in
  // Where the button was, the panel now lies: a second tap there opens nothing.
  json b = s.probe("mute_btn")["bounds"];
  const int cx = int(float(b[0]) + float(b[2]) / 2), cy = int(float(b[1]) + float(b[3]) / 2);
  s.run("wait 150\ntapxy " + std::to_string(cx) + " " + std::to_string(cy));
  json d = s.dump();
  EXPECT_TRUE(d["root"]["mutStart"]);
  EXPECT_TRUE(d["root"]["gametimePause"]);
  EXPECT_FALSE(d["locked"]);
  EXPECT_TRUE(d["music"]);  // the panel holds the clock, not the music
  EXPECT_EQ(s.probe("mute_bg")["y"], 0);
  s.run("wait 10000");
  EXPECT_EQ(s.dump()["root"]["timerunss"], at);

  s.run("tap mute_bg.cls\nwait 900");
  d = s.dump();
  EXPECT_FALSE(d["root"]["mutStart"]);
  EXPECT_FALSE(d["locked"]);
  EXPECT_EQ(s.probe("mute_bg")["y"], -650);
  s.run("wait 3000");
  EXPECT_EQ(int(s.dump()["root"]["timerunss"]), at + 3);
}

TEST(SoundPanel, MusicToggleStopsAndRestartsTheLoop) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\ntap mute_btn\nwait 300\ntap mute_bg.bg_snd");
  json d = s.dump();
  EXPECT_TRUE(d["root"]["bg_mut"]);
  EXPECT_FALSE(d["music"]);
  EXPECT_EQ(s.probe("mute_bg.bg_snd")["frame"], 2);
  s.run("tap mute_bg.bg_snd");
  d = s.dump();
  EXPECT_FALSE(d["root"]["bg_mut"]);
  EXPECT_TRUE(d["music"]);
  EXPECT_EQ(s.probe("mute_bg.bg_snd")["frame"], 1);
}

TEST(SoundPanel, EffectsToggleMutesLaterEffects) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\ntap Right_btn\nwait 500");
  EXPECT_EQ(s.dump()["sounds"], json::array({"Button"}));
  s.run("tap mute_btn\nwait 300\ntap mute_bg.e_snd\ntap mute_bg.cls\nwait 900");
  EXPECT_TRUE(s.dump()["root"]["ef_mut"]);
  s.run("tap Right_btn\nwait 500");
  EXPECT_EQ(s.dump()["sounds"], json::array());
  s.run("tap mute_btn\nwait 300\ntap mute_bg.e_snd\ntap mute_bg.cls\nwait 900\ntap Right_btn");
  EXPECT_EQ(s.dump()["sounds"], json::array({"Button"}));
}

TEST(SoundPanel, ReopenedPanelShowsTheCurrentToggles) {
  Session s;
  s.toRoom1();
  s.run(
      "wait 5200\ntap mute_btn\nwait 300\ntap mute_bg.e_snd\ntap mute_bg.cls\nwait 900\ntap mute_btn\nwait "
      "300");
  EXPECT_EQ(s.probe("mute_bg.e_snd")["frame"], 2);
  EXPECT_EQ(s.probe("mute_bg.bg_snd")["frame"], 1);
}

// However the pauses and resumes interleave, one ticker and one loop.
TEST(ClockTicker, NeverRunsFasterThanOneSecondPerSecond) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  const int start = s.dump()["root"]["timerunss"];
  s.run(
      "tap mute_btn\nwait 250\ntap mute_bg.cls\ntapxy 400 240\nwait 50\ntap mute_btn\nwait 250\n"
      "tap mute_bg.cls\nwait 900\nnetwork off\nnetwork on\nnetwork on\nwait 100\n"
      "tap mute_btn\nwait 250\ntap mute_bg.bg_snd\ntap mute_bg.bg_snd\ntap mute_bg.cls\nwait 900");
  const double t0 = s.dump()["t"];
  const int mid = s.dump()["root"]["timerunss"];
  s.run("wait 20000");
  json d = s.dump();
  EXPECT_LE(mid - start, 4);
  EXPECT_EQ(int(d["root"]["timerunss"]) - mid, 20);
  EXPECT_NEAR(double(d["t"]) - t0, 20000, 1);
  EXPECT_TRUE(d["music"]);
  // The wiring, the network coming back once, the music switched back on.
  EXPECT_EQ(s.host().musicStarts(), 3);
  EXPECT_EQ(s.host().musicStartsWhilePlaying(), 0);
}

// The clock's figures stay inside its panel however long the game runs: the
// picture around the panel is the same at 00:01 as after 1000 minutes and on.
TEST(Clock, TimeOfAnyLengthFitsItsPanel) {
  testing_platform::TempDir dir;
  auto shootAt = [&](int32_t seconds) {
    Session s;
    eng::KeyValueStore& so = s.root().store();
    so.set("lastFrame", eng::Value(int32_t(4)));
    so.set("mapstart", eng::Value(true));
    so.set("timerunss", eng::Value(seconds));
    so.flush();
    s.run("restart");
    s.toTitle();
    s.run("tap loadbtn\nwait 250");  // shown, before the first tick
    const std::string png = (dir.path() / ("clock" + std::to_string(seconds) + ".png")).string();
    s.run("shot " + png);
    return testing_platform::loadRgba(png);
  };
  SDL_Surface* shortTime = shootAt(1);
  ASSERT_NE(shortTime, nullptr);
  for (int32_t seconds : {60000, 600000, 59999999, 2147483000}) {
    SDL_Surface* longTime = shootAt(seconds);
    ASSERT_NE(longTime, nullptr);
    int differ = 0;
    // Around the panel's face (8..139 x 6..50 on the stage), outside it.
    for (int y = 2 * 52; y < 2 * 70; ++y)
      for (int x = 2 * 8; x < 2 * 140; ++x)
        differ += testing_platform::pngPixel(shortTime, x, y) != testing_platform::pngPixel(longTime, x, y);
    EXPECT_EQ(differ, 0) << seconds << " s spill out of the clock panel";
    SDL_FreeSurface(longTime);
  }
  SDL_FreeSurface(shortTime);
}

}  // namespace
}  // namespace testing_game
