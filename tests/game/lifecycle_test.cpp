// Leaving and returning to the front, keys, the exit panel and the
// connection gate, played through the scenario runner.
#include <algorithm>

#include "session.hpp"

namespace testing_game {
namespace {

// In room 1 with the map intro over and the clock running.
void inRoom(Session& s) {
  // Each call walks a fresh session into room 1; the 5200 ms wait outlasts the map intro, so the
  // clock is counting before a test takes its first reading.
  s.toRoom1();
  s.run("wait 5200");
}

int seconds(Session& s) {
  return s.dump()["root"]["timerunss"];
}

// Plays three seconds of the game itself, so whatever a caller reads afterwards is at least that
// much later. The clock passes on a strict increase, not an exact count, so it doesn't matter
// where within a second the call begins.
void expectRunning(Session& s, bool running) {
  const int before = seconds(s);
  s.run("wait 3000");
  EXPECT_EQ(seconds(s) > before, running);
  EXPECT_EQ(s.dump()["music"], running);
}

TEST(Lifecycle, BackgroundInARoomStopsClockAndMusicAndSavesThenGoesOnWhenBack) {
  Session s;
  inRoom(s);
  s.run("background");
  json d = s.dump();
  EXPECT_TRUE(d["root"]["timedeactive"]);
  EXPECT_FALSE(d["music"]);
  EXPECT_EQ(d["store"]["timerunss"], d["root"]["timerunss"]);
  EXPECT_EQ(d["store"]["lastFrame"], 4);
  expectRunning(s, false);
  s.run("foreground");
  EXPECT_FALSE(s.dump()["root"]["timedeactive"]);
  expectRunning(s, true);
  // What was saved on leaving outlives the process.
  const int saved = d["root"]["timerunss"];
  // The live clock has run on past `saved` by now. Finding the old value after the restart shows
  // that neither the return nor the play since then has overwritten the record.
  s.run("restart");
  EXPECT_EQ(s.dump()["store"]["timerunss"], saved);
}

TEST(Lifecycle, BackgroundWithTheSoundPanelOpenLeavesTheMusicAndRestartsNothing) {
  Session s;
  inRoom(s);
  s.run("tap mute_btn\nwait 300\nbackground");
  json d = s.dump();
  EXPECT_TRUE(d["music"]);
  EXPECT_FALSE(d["root"]["timedeactive"]);
  EXPECT_TRUE(d["store"].contains("CoinCount"));  // saved all the same
  s.run("foreground");
  // `timedeactive` is false here and yet the clock stands still: the open panel holds it, so that
  // flag alone doesn't tell whether time is counting.
  const int held = seconds(s);
  s.run("wait 3000");
  EXPECT_EQ(seconds(s), held);
  EXPECT_TRUE(s.dump()["music"]);
  s.run("tap mute_bg.cls\nwait 900");
  const int before = seconds(s);
  s.run("wait 2000");
  EXPECT_GT(seconds(s), before);
}

TEST(Lifecycle, ReturnBeforeAnyGameRestartsNothing) {
  Session s;
  s.toTitle();
  s.run("background\nforeground");
  json d = s.dump();
  EXPECT_FALSE(d["music"]);
  EXPECT_FALSE(d["root"]["timedeactive"]);
  EXPECT_TRUE(d["store"].empty());
}

TEST(Lifecycle, ComingToTheFrontKeepsTheDeviceAwake) {
  Session s;
  s.toTitle();
  // Read after reaching the title and compared as a difference, so calls made while starting up
  // don't count.
  const int before = s.host().device().lifecycle().keepAwakeCalls();
  s.run("background\nforeground");
  EXPECT_EQ(s.host().device().lifecycle().keepAwakeCalls(), before + 1);
}

// The two pauses, the app away and the network lost, come and go in any
// order: once the app is in front with a connection, clock and music run.
class BothPauses : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BothPauses, ClockAndMusicRunAgainOnceInFrontWithANetwork) {
  Session s;
  inRoom(s);
  // The 2500 ms after each step outlast the two seconds a lost connection takes to bring up the
  // popup, so a popup that is due has its chance before the next step.
  for (const std::string& step : GetParam()) s.run(step + "\nwait 2500");
  json d = s.dump();
  EXPECT_FALSE(d["root"]["timedeactive"]);
  EXPECT_FALSE(d["MyVar"]["monVal"]);
  EXPECT_FALSE(s.probe("popUp")["visible"]);
  expectRunning(s, true);
  // Two pauses mean two ways back; the music must not be started by one when the other has already
  // done it.
  EXPECT_EQ(s.host().musicStartsWhilePlaying(), 0);
}

// Builds the orders by walking all 24 permutations of the four steps and keeping those where each
// pause begins before it ends. Each of the two conditions halves the number, which leaves 6, for
// example background, network off, foreground, network on.
std::vector<std::vector<std::string>> everyOrder() {
  std::vector<std::string> steps = {"background", "foreground", "network off", "network on"};
  // `next_permutation` stops after the last order in sorting sequence, so a start from anything
  // but the sorted list would skip orders.
  std::sort(steps.begin(), steps.end());
  std::vector<std::vector<std::string>> orders;
  auto before = [](const std::vector<std::string>& o, const std::string& a, const std::string& b) {
    return std::find(o.begin(), o.end(), a) < std::find(o.begin(), o.end(), b);
  };
  do {
    if (before(steps, "background", "foreground") && before(steps, "network off", "network on"))
      orders.push_back(steps);
  } while (std::next_permutation(steps.begin(), steps.end()));
  return orders;
}

// GoogleTest wants unique names without spaces, so the runner lines can't serve as they are; the
// order background, network off, foreground, network on becomes AwayOffBackOn.
INSTANTIATE_TEST_SUITE_P(EveryOrder, BothPauses, ::testing::ValuesIn(everyOrder()), [](const auto& info) {
  std::string name;
  for (const std::string& step : info.param)
    name += step == "background"    ? "Away"
            : step == "foreground"  ? "Back"
            : step == "network off" ? "Off"
                                    : "On";
  return name;
});

TEST(Gate, NetworkLostInARoomHoldsTheGameAndShowsThePopupTwoSecondsLater) {
  Session s;
  inRoom(s);
  s.run("network off");
  json d = s.dump();
  EXPECT_TRUE(d["MyVar"]["monVal"]);
  EXPECT_FALSE(d["music"]);
  // The two waits bracket the delay: 1900 ms is just short of two seconds, and 200 more makes
  // 2100, just past it.
  s.run("wait 1900");
  EXPECT_FALSE(s.probe("popUp")["visible"]);
  s.run("wait 200");
  EXPECT_TRUE(s.probe("popUp")["visible"]);
  expectRunning(s, false);
  s.run("network on");
  EXPECT_FALSE(s.probe("popUp")["visible"]);
  expectRunning(s, true);
}

TEST(Gate, NetworkBackWithinTwoSecondsNeverShowsThePopup) {
  Session s;
  inRoom(s);
  s.run("network off\nwait 1500\nnetwork on");
  // Looks every half second from 2000 to 4500 ms after the loss, across the moment the popup would
  // have been due, so a timer left pending by the return would show.
  for (int i = 0; i < 6; ++i) {
    s.run("wait 500");
    EXPECT_FALSE(s.probe("popUp")["visible"]);
  }
  expectRunning(s, true);
}

TEST(Gate, NetworkLostOnTheTitleHoldsNothingUntilTheRoomChecksIt) {
  Session s;
  s.toTitle();
  s.run("network off\nwait 3000");
  EXPECT_FALSE(s.probe("popUp")["visible"]);
  EXPECT_FALSE(s.dump()["MyVar"]["monVal"]);
  s.run("tap play_btn\nwait " + std::to_string(kStoryMs) + "\ntap story.next_btn\nwait 500");
  json d = s.dump();
  EXPECT_EQ(d["label"], "main");
  EXPECT_TRUE(d["MyVar"]["monVal"]);  // the room's connection check holds it
  EXPECT_FALSE(d["music"]);
  s.run("wait 2000");
  EXPECT_TRUE(s.probe("popUp")["visible"]);
  s.run("network on\nwait 5200");
  EXPECT_FALSE(s.probe("popUp")["visible"]);
  expectRunning(s, true);
}

TEST(Gate, ThePopupsExitButtonLeavesTheGame) {
  Session s;
  inRoom(s);
  s.run("network off\nwait 2100\ntap popUp.okp.okBtn");
  EXPECT_TRUE(s.host().device().lifecycle().exitRequested());
}

// --- keys ---

struct KeyCase {
  // Ends up as the suffix of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* name;
  int screen;  // 0 title, 1 story, 2 room
  bool saves;
};

class KeyPress : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyPress, SavesTheWholeGameOnlyInTheRooms) {
  Session s;
  const KeyCase& c = GetParam();
  if (c.screen == 0) s.toTitle();
  if (c.screen == 1) s.toStory();
  if (c.screen == 2) inRoom(s);
  // 77 is put straight into the running game, so finding it in the store proves that this key
  // press wrote the record.
  s.run("set root.timerunss 77\nkey a");
  json d = s.dump();
  if (!c.saves) {
    EXPECT_TRUE(d["store"].empty());
    return;
  }
  EXPECT_EQ(d["store"]["timerunss"], 77);
  // Every value of the record is there: the root's six and every saved field.
  std::size_t saved = 6;
  for (const auto& f : s.root().myVar.fields()) saved += f.saved ? 1 : 0;
  // The size catches a key too many, which the comparisons by name below would miss. The 6 must
  // agree with the list of root keys in the last loop.
  EXPECT_EQ(d["store"].size(), saved);
  for (const auto& f : s.root().myVar.fields()) {
    if (f.saved) {
      EXPECT_EQ(d["store"][f.name], d["MyVar"][f.name]) << f.name;
    }
  }
  for (const char* key : {"array", "min", "sec", "timerunss", "score", "gameStatus"})
    EXPECT_EQ(d["store"][key], d["root"][key]) << key;
  s.run("restart");
  EXPECT_EQ(s.dump()["store"]["timerunss"], 77);  // made durable
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyPress,
                         ::testing::Values(KeyCase{"Title", 0, false}, KeyCase{"Story", 1, false},
                                           KeyCase{"Room", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BackKey, OnAPhoneSavesAndSendsTheAppAwayWithoutAsking) {
  Session s;
  inRoom(s);
  s.run("key back");
  json d = s.dump();
  EXPECT_TRUE(d["root"]["timedeactive"]);
  EXPECT_TRUE(d["store"].contains("timerunss"));
  EXPECT_EQ(s.probe("backpop")["y"], -410);
}

// -410 is where the panel rests while closed; a positive value means it has come down onto the
// stage.
float exitPanelY(Session& s) {
  return s.probe("backpop")["y"];
}

TEST(BackKey, OnTheDesktopEscapeTogglesTheExitPanel) {
  Session s;
  s.host().device().lifecycle().setBackKeyLeaves(false);
  inRoom(s);
  s.run("key back");
  json d = s.dump();
  EXPECT_FALSE(d["root"]["timedeactive"]);  // the app stays in front
  EXPECT_TRUE(d["store"].contains("timerunss"));
  EXPECT_GT(exitPanelY(s), 0);
  // It lies over everything: a tap in the room lands on the panel.
  json b = s.probe("backpop.no")["bounds"];
  EXPECT_GT(float(b[1]), 0);
  s.run("key back");
  EXPECT_EQ(exitPanelY(s), -410);
  s.run("key back\ntap backpop.no");
  EXPECT_EQ(exitPanelY(s), -410);
  EXPECT_FALSE(s.host().device().lifecycle().exitRequested());
  // 99 is set after the earlier key presses have saved, so only a save made by this last key press
  // or by yes can carry it over the restart.
  s.run("set root.timerunss 99\nkey back\ntap backpop.yes");
  EXPECT_TRUE(s.host().device().lifecycle().exitRequested());
  s.run("restart");
  EXPECT_EQ(s.dump()["store"]["timerunss"], 99);
}

TEST(BackKey, OnTheDesktopTheTitleOffersTheExitPanelToo) {
  Session s;
  s.host().device().lifecycle().setBackKeyLeaves(false);
  s.toTitle();
  s.run("key back\ntap backpop.yes");
  EXPECT_TRUE(s.host().device().lifecycle().exitRequested());
  EXPECT_TRUE(s.dump()["store"].empty());  // no game to save
}

// The press feedback: 0.3 below its resting scale, back over 0.2 s with a
// slight overshoot.
TEST(ExitPanel, ButtonsGiveBackEasedPressFeedback) {
  Session s;
  s.host().device().lifecycle().setBackKeyLeaves(false);
  s.toTitle();
  s.run("key back");
  const float rest = s.probe("backpop.no")["scaleX"];
  s.run("press backpop.no");
  // Read with no wait after the press: the drop in scale is immediate, and only the way back takes
  // time.
  EXPECT_NEAR(float(s.probe("backpop.no")["scaleX"]), rest - 0.3f, 1e-4);
  s.run("wait 140");
  EXPECT_GT(float(s.probe("backpop.no")["scaleX"]), rest);  // overshoots
  // 140 + 100 = 240 ms, past the 200 ms of the easing, so the scale has settled.
  s.run("wait 100");
  json no = s.probe("backpop.no");
  EXPECT_NEAR(float(no["scaleX"]), rest, 1e-4);
  EXPECT_NEAR(float(no["scaleY"]), rest, 1e-4);
  EXPECT_EQ(exitPanelY(s), -410);  // and no did its work on the same press
}

TEST(Close, ClosingTheWindowInARoomSavesTheGameBeforeItEnds) {
  Session s;
  inRoom(s);
  s.run("set root.timerunss 41\nset root.score 287\nclose\nrestart");
  s.toTitle();
  ASSERT_TRUE(s.probe("loadbtn")["visible"]);
  // The wait is well under a second, so the continued clock still reads exactly the 41 that was
  // saved.
  s.run("tap loadbtn\nwait 250");
  json d = s.dump();
  EXPECT_EQ(d["label"], "main");
  EXPECT_EQ(d["root"]["timerunss"], 41);
  EXPECT_EQ(d["root"]["score"], 287);
  EXPECT_EQ(s.probe("tmt.timer_txt")["text"], "00:41");
}

}  // namespace
}  // namespace testing_game
