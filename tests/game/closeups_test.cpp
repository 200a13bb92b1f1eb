// The close-ups of the four rooms: their gates, the focus, the grow and
// shrink of their content, the solved animations and the pickups.
#include <algorithm>
#include <vector>

#include "session.hpp"

#include "game/rooms/room_kit.hpp"
#include "game/state/my_var.hpp"

namespace testing_game {
namespace {

using game::MyVar;

// One close-up of a room, as its room declares it.
struct CloseUp {
  // Borrowed from the list that game::rooms() returns, not owned, so a copied test parameter still
  // points at the same room.
  const game::Room* room;
  int n;  // m1..m6
  // Looks the row up again on each call. The number is one-based, as closeUp() takes it.
  const game::CloseUp& row() const { return room->closeUp(n); }
};

// GoogleTest finds this overload by its name and uses it to print the parameter in messages, in
// place of the struct's raw bytes.
void PrintTo(const CloseUp& c, std::ostream* os) {
  *os << c.room->instance << ".m" << c.n;
}

// Lists close-ups room by room in ascending number; a null filter keeps them all. The filter is a
// plain function pointer, so the lambdas passed to it cannot capture anything. The list is built
// when GoogleTest registers its cases, before a Session exists, so game::rooms() has to work
// without one.
std::vector<CloseUp> closeUps(bool (*keep)(const game::CloseUp&) = nullptr) {
  std::vector<CloseUp> out;
  for (const game::Room* room : game::rooms()) {
    for (int n = 1; n <= int(room->closeUps.size()); ++n) {
      if (keep == nullptr || keep(room->closeUp(n))) out.push_back({room, n});
    }
  }
  return out;
}

// GoogleTest allows only letters, digits and underscores in a case name, so the dot that path()
// uses becomes an underscore: close-up 4 of view_b gives view_b_m4.
std::string caseName(const CloseUp& c) {
  return std::string(c.room->instance) + "_m" + std::to_string(c.n);
}

// What makes its gate close for good: its lock solved, its clue used, or
// every coin in it taken.
void solve(MyVar& v, const game::CloseUp& c) {
  for (const game::Coin& coin : c.coins) v.coin_taken[std::size_t(coin.number)] = true;
  // A Flag is a pointer to a bool member, so the same row can be applied to the state of whichever
  // session is running.
  for (game::Flag f : c.gate.closedBy) v.*f = true;
  // Rows that list no closing flags fall back to the flag of their solved lock. A row with neither
  // is closed by its coins alone.
  if (c.gate.closedBy.empty() && c.solved) v.*c.solved = true;
}

// Into the room of a close-up, past the map intro.
void enter(Session& s, const std::string& label) {
  // The walk starts in "main" and goes left one room at a time, so "f2" costs two taps. The label
  // must be one of the four: any other would tap four times and return without reporting it.
  s.toRoom1();
  s.run("wait 5200");
  for (const char* step : {"main", "f1", "f2", "f3"}) {
    if (label == step) return;
    s.run("tap Left_btn\nwait 600");
  }
}

// The address that the script commands and probe() take, such as view_b.m4.
std::string path(const CloseUp& c) {
  return std::string(c.room->instance) + ".m" + std::to_string(c.n);
}

class CloseUpGates : public ::testing::TestWithParam<CloseUp> {};

// Takes one close-up through its life in a single session: opened, closed again, then solved and
// tapped once more after the room has been left and entered anew.
TEST_P(CloseUpGates, OpenGateFocusesAfter50msAndClosedGateIgnoresTaps) {
  const CloseUp& c = GetParam();
  Session s;
  // A close-up that waits (the study's chained needlework box) answers once
  // the hotspot over it is done; the cut chain then lets taps through.
  const game::Flag waitsFor = c.row().gate.waitsFor;
  // Most rows have no such flag, and a null member pointer must not be applied, hence the test
  // before it.
  if (waitsFor) s.root().myVar.*waitsFor = true;
  enter(s, c.room->label);
  for (const game::Hotspot& h : c.room->hotspots) {
    // The hotspot in the way is recognised by its use: the one whose done flag is the very flag
    // the gate waits for. Setting the flag by hand skips the use itself, so the clip is made
    // transparent to input here.
    for (const game::Use& u : h.uses) {
      if (waitsFor && u.done == waitsFor)
        s.root().kid(c.room->instance).child(h.instance)->setInputTransparent(true);
    }
  }
  // The focus comes 50 ms after the tap, so the state is read on both sides of it: at 20 ms the
  // input is locked but TopCount is still 0, and at 60 ms TopCount holds the close-up's number.
  s.run("tap " + path(c) + "\nwait 20");
  json d = s.dump();
  EXPECT_TRUE(d["locked"]);
  EXPECT_TRUE(d["MyVar"]["HitClip"]);
  EXPECT_EQ(d["MyVar"]["TopCount"], 0);
  s.run("wait 40");
  d = s.dump();
  EXPECT_EQ(d["MyVar"]["TopCount"], c.n);
  EXPECT_EQ(s.probe(path(c))["frame"], 2);
  EXPECT_FALSE(s.probe("Left_btn")["visible"]);
  EXPECT_TRUE(d["MyVar"]["opens"]);
  s.run("wait 600");  // the content has grown
  EXPECT_FALSE(s.dump()["locked"]);

  s.run("tap " + path(c) + ".mc.cls\nwait 300");
  d = s.dump();
  EXPECT_EQ(d["MyVar"]["TopCount"], 0);
  EXPECT_FALSE(d["MyVar"]["opens"]);
  EXPECT_FALSE(d["MyVar"]["HitClip"]);
  EXPECT_TRUE(s.probe("Left_btn")["visible"]);
  EXPECT_EQ(d["sounds"].back(), "button");

  // Solved: the gate closes for good, the room answers no more. Its
  // rewards are taken, so nothing lies in the way of the tap.
  solve(s.root().myVar, c.row());
  // The reward flags are picked by name. Names that begin with "coin" are passed over, as solve()
  // has already marked the coins of this close-up. The rest must be bool fields, because std::get
  // throws on a pointer of another type.
  for (const MyVar::Field& f : s.root().myVar.fields()) {
    const bool reward = f.name.find("_taken") != std::string::npos || f.name == "Clue1_clicked";
    if (reward && f.name.rfind("coin", 0) != 0) *std::get<bool*>(f.ptr) = true;
  }
  // Leaving the room and coming back shows it anew with the flags set above. The number of taps
  // that ends in the starting room differs, so "main" and "f3" get extra steps.
  s.run("tap Right_btn\nwait 600\ntap Left_btn\nwait 600");
  if (std::string(c.room->label) == "main") s.run("tap Right_btn\nwait 600");
  if (std::string(c.room->label) == "f3") s.run("tap Right_btn\nwait 600\ntap Left_btn\nwait 600");
  // Stops here if the walk ended elsewhere: in another room TopCount would be 0 as well, and the
  // checks below would prove nothing.
  ASSERT_EQ(s.dump()["label"], c.room->label);
  // The wait is longer than the 50 ms focus delay, so a tap that was accepted by mistake would
  // already show in TopCount.
  s.run("tap " + path(c) + "\nwait 100");
  EXPECT_EQ(s.dump()["MyVar"]["TopCount"], 0);
  EXPECT_FALSE(s.dump()["locked"]);
}

INSTANTIATE_TEST_SUITE_P(Rooms, CloseUpGates, ::testing::ValuesIn(closeUps()),
                         [](const auto& info) { return caseName(info.param); });

TEST(CloseUps, StudyNeedleworkBoxIgnoresTapsUntilTheCutterIsUsed) {
  Session s;
  enter(s, "f1");
  s.tapWhere("view_b.m6");  // the chain lies over it
  s.run("wait 100");
  EXPECT_EQ(s.dump()["MyVar"]["TopCount"], 0);
}

TEST(CloseUps, TwoQuickTapsOnTwoCloseUpsFocusOnlyTheFirst) {
  Session s;
  enter(s, "f1");
  // No wait stands between the taps, so the second one arrives while the first still holds the
  // lock and its focus is pending.
  s.run("tap view_b.m2\ntap view_b.m4\nwait 600");
  EXPECT_EQ(s.dump()["MyVar"]["TopCount"], 2);
  EXPECT_EQ(s.probe("view_b.m4")["frame"], 1);
}

class PanelOpening : public ::testing::TestWithParam<CloseUp> {};

// The first 50 ms are the focus delay; the growth is timed from there. It is checked 40 ms before
// its end and 40 ms after it.
TEST_P(PanelOpening, ContentGrowsToItsOpenPlaceInItsOpenTime) {
  const CloseUp& c = GetParam();
  const game::CloseUp& row = c.row();
  Session s;
  enter(s, c.room->label);
  s.run("tap " + path(c) + "\nwait 50");
  // For an openSeconds of 0.5 this waits 460 ms, when the content must still be growing, and the
  // 80 ms below lead to 540 ms, when it must be done. An open time of 40 ms or less would leave
  // nothing to wait for.
  const int before = int(row.openSeconds * 1000) - 40;
  s.run("wait " + std::to_string(before));
  EXPECT_TRUE(s.dump()["locked"]) << "still growing";
  s.run("wait 80");
  json mc = s.probe(path(c) + ".mc");
  EXPECT_FALSE(s.dump()["locked"]);
  // The place may be off by a rounding error, but scale and alpha must end on exactly 1.
  EXPECT_NEAR(float(mc["x"]), row.spot.openX, 0.01f);
  EXPECT_NEAR(float(mc["y"]), row.spot.openY, 0.01f);
  EXPECT_EQ(mc["scaleX"], 1);
  EXPECT_EQ(mc["alpha"], 1);
}

// Every close-up that answers a tap in a new game.
INSTANTIATE_TEST_SUITE_P(Rooms, PanelOpening, ::testing::ValuesIn(closeUps([](const game::CloseUp& c) {
                           // A close-up that waits for a flag ignores taps until the flag is set,
                           // so it would not open here.
                           return !c.gate.waitsFor;
                         })),
                         [](const auto& info) { return caseName(info.param); });

TEST(CloseUps, ClueCloseUpMarksItsClueSeenOnOpening) {
  Session s;
  enter(s, "f1");
  EXPECT_FALSE(s.dump()["MyVar"]["kjjs_seen"]);
  s.run("tap view_b.m2\nwait 600");
  EXPECT_TRUE(s.dump()["MyVar"]["kjjs_seen"]);
}

constexpr int kAxe = game::itemId(game::Item::Axe);

// The lock of the study's cash box, solved: the panel plays from frame 3.
TEST(LockPanel, SolvedAnimationHandsBackAndOffersItsRewardOnce) {
  // The dials are not turned: the flag is set and the animation started by hand, which tests the
  // panel apart from its lock.
  Session s;
  enter(s, "f1");
  s.run("tap view_b.m4\nwait 400");
  s.root().myVar.line_used = true;  // what the dial lock does as it opens
  s.run("play view_b.m4 3");
  EXPECT_TRUE(s.dump()["locked"]);
  // From frame 3 to frame 15 are 12 frames, 400 ms at 30 frames a second, with 10 ms to spare.
  s.run("wait " + std::to_string(12 * 1000 / 30 + 10));  // frame 15: the hand-back
  json d = s.dump();
  EXPECT_EQ(d["MyVar"]["TopCount"], 0);
  EXPECT_FALSE(d["MyVar"]["opens"]);
  EXPECT_TRUE(s.probe("Left_btn")["visible"]);
  // The hand-back returns the arrows and clears the focus, but the lock stays until the animation
  // has ended.
  EXPECT_TRUE(d["locked"]);
  s.run("wait 400");  // past frame 25
  EXPECT_FALSE(s.dump()["locked"]);
  json panel = s.probe("view_b.m4");
  EXPECT_EQ(panel["frame"], 26);
  EXPECT_EQ(panel["label"], "s2");
  ASSERT_TRUE(s.probe("view_b.m4.sk")["visible"]);

  // Pressed without a release, because the item is taken on the press itself; the inventory and
  // the store must both hold it before the finger lifts.
  s.run("press view_b.m4.sk");
  d = s.dump();
  EXPECT_TRUE(d["MyVar"]["axe_taken"]);
  EXPECT_EQ(d["root"]["array"], json::array({kAxe}));
  EXPECT_EQ(d["sounds"].back(), "object");
  EXPECT_TRUE(d["store"]["array"] == json::array({kAxe}));
  s.run("release\nwait 300");
  EXPECT_TRUE(s.probe("view_b.m4.sk")["visible"]);  // seen for 0.4 s
  // This makes 500 ms since the press, beyond the 0.4 s for which the taken item stays in view.
  s.run("wait 200");
  EXPECT_FALSE(s.probe("view_b.m4.sk")["visible"]);
  s.run("wait 1500");
  EXPECT_FALSE(s.dump()["locked"]);

  // Back in the room later: solved at once, and nothing to take twice.
  s.run("tap Right_btn\nwait 600\ntap Left_btn\nwait 600");
  // The panel goes straight to its end label, with the reward hidden because its taken flag is
  // set.
  EXPECT_EQ(s.probe("view_b.m4")["label"], "s2");
  EXPECT_FALSE(s.probe("view_b.m4.sk")["visible"]);
  s.run("tapxy 0 0");
  EXPECT_EQ(s.dump()["root"]["array"], json::array({kAxe}));
}

TEST(LockPanel, KeyPanelGivesTheFirstClueSheetIntoTheBook) {
  Session s;
  enter(s, "main");
  s.run("tap view_a.m3\nwait 400");
  s.root().myVar.key_hit = true;
  // This panel is played from its label instead of a frame number, as its lock is opened by the
  // key.
  s.run("play view_a.m3 s1\nwait 500");
  ASSERT_EQ(s.probe("view_a.m3")["label"], "s2");
  EXPECT_FALSE(s.dump()["locked"]);
  s.run("press view_a.m3.pt1");
  json d = s.dump();
  EXPECT_FALSE(s.probe("view_a.m3.pt1")["visible"]);  // gone at once
  EXPECT_TRUE(d["MyVar"]["Clue1_clicked"]);
  EXPECT_EQ(d["MyVar"]["CbookCount"], 1);
  EXPECT_EQ(d["MyVar"]["clueArr"], json::array({game::clueId(game::Clue::Sheet1), ""}));
  EXPECT_EQ(d["sounds"].back(), "puzzlesolved");
  s.run("release\nwait 3100");
  EXPECT_EQ(s.probe("cbook")["frame"], 2);
  // The lock has to outlast this point and be gone 400 ms later, so it ends between 3.1 and 3.5 s
  // after the release.
  EXPECT_TRUE(s.dump()["locked"]);  // 400 ms more
  s.run("wait 400");
  EXPECT_FALSE(s.dump()["locked"]);
  EXPECT_EQ(s.probe("ct1")["x"], 1000);
}

TEST(LockPanel, LocksWithNothingToTakeStopOnTheirLastFrame) {
  Session s;
  enter(s, "f2");
  s.run("tap view_c.m1\nwait 400");
  s.root().myVar.Clue1_used = true;
  // Frame 3 to frame 18 takes 500 ms, so the panel has had another half second in which it could
  // have run on or looped.
  s.run("play view_c.m1 3\nwait 1000");
  json p = s.probe("view_c.m1");
  EXPECT_EQ(p["frame"], 18);
  EXPECT_FALSE(s.dump()["locked"]);
  EXPECT_FALSE(s.exists("view_c.m1.sk"));
}

TEST(RestoredFocus, ContinuedGameOpensTheSavedCloseUpAtOnce) {
  Session s;
  // The save is written by hand and flushed before the restart, so that the restarted game finds
  // it. Here lastFrame 4 leads to view_a, and TopCount 3 names its close-up m3.
  eng::KeyValueStore& so = s.root().store();
  so.set("lastFrame", eng::Value(int32_t(4)));
  so.set("mapstart", eng::Value(true));
  so.set("TopCount", eng::Value(int32_t(3)));
  so.set("opens", eng::Value(true));
  so.flush();
  s.run("restart");
  s.toTitle();
  s.run("tap loadbtn\nwait 250");
  EXPECT_EQ(s.probe("view_a.m3")["frame"], 2);
  EXPECT_FALSE(s.probe("Left_btn")["visible"]);
  json mc = s.probe("view_a.m3.mc");
  EXPECT_EQ(mc["scaleX"], 1);  // no grow tween
  EXPECT_FALSE(s.dump()["locked"]);
  s.run("tap view_a.m3.mc.cls\nwait 300");
  EXPECT_EQ(s.dump()["MyVar"]["TopCount"], 0);
  EXPECT_TRUE(s.probe("Left_btn")["visible"]);
}

// A save taken mid-solve, after the lock opened and before the hand-back:
// the room must not keep its arrows hidden with nothing to close.
TEST(RestoredFocus, FocusOnASolvedCloseUpIsDroppedAndTheRoomStaysPlayable) {
  Session s;
  eng::KeyValueStore& so = s.root().store();
  so.set("lastFrame", eng::Value(int32_t(5)));
  so.set("mapstart", eng::Value(true));
  so.set("TopCount", eng::Value(int32_t(4)));
  so.set("opens", eng::Value(true));
  // This flag contradicts the two before it: the save says m4 of view_b is open, yet its lock is
  // already solved.
  so.set("line_used", eng::Value(true));
  so.flush();
  s.run("restart");
  s.toTitle();
  s.run("tap loadbtn\nwait 250");
  json d = s.dump();
  EXPECT_EQ(d["MyVar"]["TopCount"], 0);
  EXPECT_FALSE(d["MyVar"]["opens"]);
  EXPECT_TRUE(s.probe("Left_btn")["visible"]);
  EXPECT_EQ(s.probe("view_b.m4")["label"], "s2");
  // A visible arrow is not enough; it must also lead on to the next room.
  s.run("tap Left_btn\nwait 600");
  EXPECT_EQ(s.dump()["label"], "f2");
}

}  // namespace
}  // namespace testing_game

namespace testing_game {
namespace {

class LockPanels : public ::testing::TestWithParam<CloseUp> {};

// Runs the solved animation for each lock panel with the frame numbers from its own row, then
// takes the rewards one after another.
TEST_P(LockPanels, SolvedAnimationHandsBackUnlocksAndEndsOnItsReward) {
  const CloseUp& c = GetParam();
  const game::CloseUp& row = c.row();
  const game::Solved& f = row.frames;
  // The lock opens the panel from frame 3; the key, used on the strongbox,
  // from its label "s1".
  const char* from = row.hotspot ? "s1" : "3";
  Session s;
  enter(s, c.room->label);
  s.run("tap " + path(c) + "\nwait 600");
  // The flag pointer is applied without a null check, so isLockPanel(), which picks the cases,
  // must hold only for rows that have one.
  s.root().myVar.*row.solved = true;
  s.run("play " + path(c) + " " + from);
  EXPECT_TRUE(s.dump()["locked"]);
  // Integer division gives 33 ms, a third of a millisecond short per frame, and the slack added
  // below makes up for it. With a hand-back at frame 15 the wait is 12 * 33 + 10 = 406 ms, where
  // the frames need 400.
  const int frameMs = 1000 / 30;
  s.run("wait " + std::to_string((f.handBack - 3) * frameMs + 10));
  json d = s.dump();
  EXPECT_EQ(d["MyVar"]["TopCount"], 0) << "handed back at frame " << f.handBack;
  EXPECT_TRUE(s.probe("Left_btn")["visible"]);
  // Measured from the hand-back: with a last frame of 26 this is 11 * 33 + 60 = 423 ms, so about
  // 829 ms in all for 23 frames that need 767.
  s.run("wait " + std::to_string((f.last - f.handBack) * frameMs + 60));
  json panel = s.probe(path(c));
  EXPECT_EQ(panel["frame"], f.last);
  EXPECT_EQ(panel["label"], "s2");
  EXPECT_FALSE(s.dump()["locked"]);
  std::vector<int> got;
  for (const game::Reward& r : row.rewards) {
    if (r.item == game::Item::None) continue;  // a clue sheet: the clue book's test
    const std::string at = path(c) + "." + r.child;
    ASSERT_TRUE(s.probe(at)["visible"]) << at;
    json b = s.probe(at)["bounds"];
    EXPECT_GE(float(b[2]), 40.0f) << at << " is big enough for a finger";
    EXPECT_GE(float(b[3]), 40.0f);
    s.run("press " + at + "\nrelease\nwait 1300");
    // The inventory lists the newest item first, so each reward goes to the front: after A and
    // then B the expected array is B, A.
    got.insert(got.begin(), game::itemId(r.item));
    EXPECT_EQ(s.dump()["root"]["array"], json(got)) << at;
    EXPECT_TRUE(s.root().myVar.*r.taken()) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, LockPanels, ::testing::ValuesIn(closeUps([](const game::CloseUp& c) {
                           return c.isLockPanel();
                         })),
                         [](const auto& info) { return caseName(info.param); });

TEST(CloseUps, NextCloseUpAfterASolveGrowsWithTheTween) {
  Session s;
  enter(s, "f1");
  s.run("tap view_b.m4\nwait 600");
  s.root().myVar.line_used = true;
  s.run("play view_b.m4 3\nwait 1000");
  // 50 ms go to the focus delay, which leaves about 10 ms of growth. A content shown at once, as a
  // restored focus does it, would already have scale 1.
  s.run("tap view_b.m2\nwait 60");
  EXPECT_LT(float(s.probe("view_b.m2.mc")["scaleX"]), 0.5f);  // growing, not shown at once
  EXPECT_TRUE(s.dump()["locked"]);
}

}  // namespace
}  // namespace testing_game

namespace testing_game {
namespace {

// Everything a finger must hit is at least 40 x 40 stage pixels.
TEST(CloseUps, EveryCloseUpAndControlIsBigEnoughForAFinger) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  // The bounds are x, y, width and height, so entries 2 and 3 are the size.
  auto big = [&](const std::string& p) {
    json b = s.probe(p)["bounds"];
    EXPECT_GE(float(b[2]), 40.0f) << p;
    EXPECT_GE(float(b[3]), 40.0f) << p;
  };
  for (const char* p :
       {"Left_btn", "Right_btn", "mute_btn", "cbook", "mapbtn.map1", "pannals.mov_up1", "pannals.mov_dwn"}) {
    big(p);
  }
  // The probes need the room to be on show, so the order of game::rooms() must match the walk to
  // the left that starts in "main". The tap after the last room changes nothing that is checked.
  for (const game::Room* room : game::rooms()) {
    const std::string view = room->instance;
    for (int n = 1; n <= int(room->closeUps.size()); ++n) big(view + "." + game::Room::closeUpName(n));
    for (const game::Reward& p : room->pickups) big(view + "." + p.child);
    s.run("tap Left_btn\nwait 600");
  }
}

TEST(MapPanel, SlidesDownOverTheRoomAndBackUp) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  s.root().subtakeInv(game::itemId(game::Item::Axe));
  // The axe is selected first so that opening the map has a selection to drop; called3 must then
  // be empty.
  s.run("wait 1300\ntap pannals.content.md1\ntap mapbtn.map1\nwait 250");
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait 300");
  EXPECT_EQ(s.probe("map1")["y"], 0);
  EXPECT_FALSE(s.dump()["locked"]);
  s.run("tap map1.mclose\nwait 550");
  EXPECT_EQ(s.probe("map1")["y"], -580);
  EXPECT_FALSE(s.dump()["locked"]);
}

}  // namespace
}  // namespace testing_game

#include <map>

#include "game/game.hpp"
#include "platform/headless/headless_log.hpp"

namespace testing_game {
namespace {

// The rooms' rows against the clips that the layouts build from them: what
// the lock, hotspot and coin code will read must be there to be read.
class RoomRows : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so each one fills its own library.
  void SetUp() override { game::defineGame(lib_); }
  // Returns null when the class is unknown, when it has no layer of that name, and when that layer
  // is not a clip. The result points into lib_ and is not owned by the caller.
  const eng::Layer* childLayer(const std::string& cls, const std::string& name) const {
    const eng::ClipDef* def = lib_.find(cls);
    if (def == nullptr) return nullptr;
    for (const eng::Layer& l : def->layers)
      if (l.kind == eng::LayerKind::Clip && l.name == name) return &l;
    return nullptr;
  }
  // Must stay above lib_: members are built in the order of their declaration, and the library is
  // given the log when it is built.
  plat::HeadlessLog log_;
  eng::ClipLibrary lib_{log_};
};

TEST_F(RoomRows, EveryLockHasItsDialsWithEnoughPositions) {
  int locks = 0;
  for (const game::Room* room : game::rooms()) {
    for (const game::CloseUp& c : room->closeUps) {
      if (!c.lock) continue;
      ++locks;
      const game::Lock& lock = *c.lock;
      // An assertion that ends the test, because the loop below uses one index for both lists.
      ASSERT_EQ(lock.dials.size(), lock.code.size()) << lock.cls;
      EXPECT_EQ(c.solved, lock.used) << lock.cls << " solves its own panel";
      for (std::size_t i = 0; i < lock.dials.size(); ++i) {
        const std::string name = game::Lock::dialName(int(i) + 1);
        const eng::Layer* dial = childLayer(lock.cls, name);
        ASSERT_NE(dial, nullptr) << lock.cls << "." << name;
        EXPECT_EQ(dial->cls, lock.dials[i]);
        ASSERT_NE(lib_.find(dial->cls), nullptr) << dial->cls;
        // Each code number is a position its dial must be able to show: a 7 in the code needs a
        // dial of at least 7 frames, or the lock could not be opened.
        EXPECT_GE(lib_.find(dial->cls)->frames, lock.code[i]) << lock.cls << "." << name;
      }
      EXPECT_NE(childLayer(lock.cls, "cls"), nullptr) << lock.cls;
    }
  }
  // Guards the loop itself, which would pass without checking anything if the rows had lost their
  // locks. A new lock has to be counted here.
  EXPECT_EQ(locks, 11);
}

TEST_F(RoomRows, EveryHotspotHasItsTapAreasAndPickupsWhereItsRowSays) {
  std::vector<game::Hotspot> all;
  for (const game::Room* room : game::rooms()) {
    for (const game::Hotspot& h : room->hotspots) {
      all.push_back(h);
      // This holds for the hotspots that lie in the room itself; those of close-ups join the list
      // below without it.
      EXPECT_NE(childLayer(room->cls, h.instance), nullptr) << room->cls << "." << h.instance;
    }
    for (const game::CloseUp& c : room->closeUps)
      if (c.hotspot) all.push_back(*c.hotspot);
  }
  for (const game::Hotspot& h : all) {
    const eng::ClipDef* def = lib_.find(h.cls);
    ASSERT_NE(def, nullptr) << h.cls;
    for (const game::Use& u : h.uses) {
      // A tap area may be a layer of whatever kind, so the layers are searched directly and not
      // with childLayer(), which accepts clips alone.
      const bool has = std::any_of(def->layers.begin(), def->layers.end(),
                                   [&](const eng::Layer& l) { return l.name == u.area; });
      EXPECT_TRUE(has) << h.cls << "." << u.area;
      // The animation of a use has to stop on a frame the clip has.
      EXPECT_LE(u.stop, def->frames) << h.cls;
    }
    for (const game::Reward& r : h.rewards) {
      const eng::Layer* pickup = childLayer(h.cls, r.child);
      ASSERT_NE(pickup, nullptr) << h.cls << "." << r.child;
      EXPECT_EQ(pickup->cls, r.pickupClass());
    }
  }
  EXPECT_EQ(all.size(), 12u);  // with the three of the clue book and the newspaper, fifteen
  EXPECT_EQ(game::pageHotspots().size(), 3u);
}

// Reads the rows alone and needs no clip library, hence no fixture.
TEST(RoomRowsData, EachCoinAndEachRoomItemLiesInExactlyOnePlace) {
  std::map<int, int> coins;
  std::map<game::Item, int> pickups;
  auto count = [&](const std::vector<game::Reward>& rewards) {
    for (const game::Reward& r : rewards)
      if (r.item != game::Item::None) ++pickups[r.item];
  };
  for (const game::Room* room : game::rooms()) {
    auto countCoins = [&](const std::vector<game::Coin>& list) {
      for (const game::Coin& c : list) ++coins[c.number];
    };
    countCoins(room->coins);
    count(room->pickups);
    for (const game::Hotspot& h : room->hotspots) {
      count(h.rewards);
      countCoins(h.coins);
    }
    for (const game::CloseUp& c : room->closeUps) {
      countCoins(c.coins);
      if (c.hotspot) countCoins(c.hotspot->coins);
      count(c.rewards);
    }
  }
  // Indexing adds an entry of 0 for a number not met, so a missing coin fails as 0 and a doubled
  // one as 2.
  for (int n = 1; n <= MyVar::kCoins; ++n) EXPECT_EQ(coins[n], 1) << "coin " << n;
  // After the loop the map holds 1 to kCoins for certain, so a larger size means that some row
  // uses a number outside that range, such as kCoins + 1.
  EXPECT_EQ(coins.size(), std::size_t(MyVar::kCoins));
  // Every item but the three goods of the shop is found in a room.
  for (const game::ItemInfo& item : game::items()) {
    const bool sold =
        item.id == game::Item::Hammer || item.id == game::Item::Arrows || item.id == game::Item::Bow;
    // Goods of the shop must not turn up among the pickups at all; a missing entry reads as 0,
    // which is what they need.
    EXPECT_EQ(pickups[item.id], sold ? 0 : 1) << item.name;
  }
}

}  // namespace
}  // namespace testing_game
