// A process killed between two writes of a save, and the other lines that a
// soak or a recorded game is made of (seed, the two halves of a tap, the
// back key that stays), all played as a player plays.
#include "session.hpp"

namespace testing_game {
namespace {

// Into the hall with one coin, saved whole by leaving the front; then a
// second coin, whose save is the one the kill stops.
void oneCoinSavedTwoInHand(Session& s) {
  s.toRoom1();
  s.run("wait 5200\ntap view_a.coin1.pt1\nwait 1600\nbackground\nforeground");
  s.run("tap view_a.coin2.pt1\nwait 1600");
  ASSERT_EQ(s.dump()["MyVar"]["CoinCount"], 2);
}

// The coins of the game a continue finds after the kill; -1 when the title
// offers no continue.
int coinsContinued(Session& s) {
  s.toTitle();
  if (!s.probe("loadbtn")["visible"]) return -1;
  s.run("tap loadbtn\nwait 600");
  return s.dump()["MyVar"]["CoinCount"];
}

struct KillCase {
  const char* kill;
  int coins;  // the game found: 1 the save before, 2 the save stopped
};

void PrintTo(const KillCase& c, std::ostream* os) {
  *os << "'" << c.kill << "'";
}

class KillWhileSaving : public ::testing::TestWithParam<KillCase> {};

// A save is a write, a flush of the file, the old record moved to the
// backup, the new one moved in and a flush of the folder: a death before
// the new record stands in its place finds the game before, whole.
TEST_P(KillWhileSaving, NextStartContinuesTheGameBeforeOrAfterWhole) {
  Session s;
  oneCoinSavedTwoInHand(s);
  s.run(GetParam().kill);
  const double before = s.dump()["t"];
  s.run("background");  // the save that dies
  EXPECT_LT(double(s.dump()["t"]), before) << "no new process started";
  EXPECT_EQ(s.dump()["label"], "loader");
  EXPECT_EQ(coinsContinued(s), GetParam().coins);
  EXPECT_EQ(s.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Kill, KillWhileSaving,
                         ::testing::Values(KillCase{"kill 0", 1}, KillCase{"kill 0 torn", 1},
                                           KillCase{"kill 0 empty", 1}, KillCase{"kill 1", 1},
                                           KillCase{"kill 2", 1}, KillCase{"kill 3", 1},
                                           KillCase{"kill 4", 2}, KillCase{"kill 3 powercut", 1},
                                           KillCase{"kill 4 powercut", 1},
                                           KillCase{"kill 4 powercut-names", 2}));

TEST(Kill, AKillNeverReachedChangesNothing) {
  Session s;
  oneCoinSavedTwoInHand(s);
  s.run("kill 9\nbackground\nforeground\nwait 100");
  const json d = s.dump();
  EXPECT_EQ(d["label"], "main");
  EXPECT_EQ(d["store"]["CoinCount"], 2);
  // The next save is the one that reaches step 9: a whole save, then the
  // fifth step of the next.
  s.run("background");
  EXPECT_EQ(s.dump()["label"], "loader");
  EXPECT_EQ(coinsContinued(s), 2);
}

TEST(Kill, BadKillLinesStopTheRun) {
  Session s;
  for (const char* bad :
       {"kill", "kill -1", "kill 1.5", "kill two", "kill 1 torn empty powercut", "kill 1 gently"})
    EXPECT_EQ(s.code(bad), 2) << bad;
  Session onDisk(std::string(::testing::TempDir()) + "/kill_on_disk");
  EXPECT_EQ(onDisk.code("kill 1 powercut"), 2) << "a real disk keeps its power";
  EXPECT_EQ(onDisk.code("kill 1 torn"), -1);
}

// The coin's flight bends toward a height drawn from the game's random
// source: a seed line starts the game that seed starts.
TEST(Seed, SeedLineStartsTheGameOfThatSeed) {
  auto flightAt = [](Session& s) {
    s.toRoom1();
    s.run("wait 5200\ntap view_a.coin1.pt1\nwait 500");
    return s.probe("coin")["y"].get<double>();
  };
  Session seeded(std::nullopt, 5), line, other;
  line.run("seed 5");
  const double want = flightAt(seeded);
  EXPECT_EQ(flightAt(line), want);
  EXPECT_NE(flightAt(other), want);
  EXPECT_EQ(line.code("seed -1"), 2);
  EXPECT_EQ(line.code("seed x"), 2);
}

// The two halves of a tap, each where the player put them: released off
// the continue button, the press continues nothing.
TEST(PressRelease, HalvesOfATapAtStagePoints) {
  Session s;
  oneCoinSavedTwoInHand(s);
  s.run("restart");
  s.toTitle();
  const json b = s.probe("loadbtn")["bounds"];
  const std::string x = std::to_string(float(b[0]) + float(b[2]) / 2),
                    y = std::to_string(float(b[1]) + float(b[3]) / 2);
  s.run("pressxy " + x + " " + y + "\nreleasexy 5 5\nwait 600");
  EXPECT_EQ(s.dump()["label"], "playpage");
  s.run("pressxy " + x + " " + y + "\nwait 80\nreleasexy " + x + " " + y + "\nwait 600");
  EXPECT_EQ(s.dump()["label"], "main");
  EXPECT_EQ(s.code("pressxy 10"), 2);
  EXPECT_EQ(s.code("releasexy a b"), 2);
}

// The desktop's Escape: it asks whether to leave, and the app stays in front.
TEST(BackKey, StaysWhenTheDeviceSaysSo) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\nbackkey stays\nkey back");
  EXPECT_EQ(s.probe("backpop")["y"], 70);
  EXPECT_FALSE(s.dump()["root"]["timedeactive"]);
  s.run("key back\nbackkey leaves\nkey back");
  EXPECT_EQ(s.probe("backpop")["y"], -410);
  EXPECT_TRUE(s.dump()["root"]["timedeactive"]);
}

}  // namespace
}  // namespace testing_game
