// The close-ups of the four rooms: their gates, the focus, the grow and
// shrink of their content, the solved animations and the pickups.
#include <algorithm>
#include <functional>
#include <vector>

#include "session.hpp"

#include "game/state/my_var.hpp"

namespace testing_game {
namespace {

using game::MyVar;

struct CloseUp {
  const char* label;  // the room frame
  const char* view;   // the room view's instance name
  int n;              // m1..m6
  std::function<void(MyVar&)> solve;  // makes its gate close for good
};

void PrintTo(const CloseUp& c, std::ostream* os) { *os << c.view << ".m" << c.n; }

void allCoins(MyVar& v) {
  for (int n = 25; n <= 41; ++n) v.coin_taken[std::size_t(n)] = true;
}

const CloseUp kCloseUps[] = {
    {"main", "view_a", 1, [](MyVar& v) { v.yellow_used = true; }},
    {"main", "view_a", 2, [](MyVar& v) { v.colors_used = true; }},
    {"main", "view_a", 3, [](MyVar& v) { v.key_hit = true; }},
    {"main", "view_a", 4, [](MyVar& v) { v.angles_used = true; }},
    {"main", "view_a", 5, [](MyVar& v) { v.order_used = true; }},
    {"main", "view_a", 6, allCoins},
    {"f1", "view_b", 1, [](MyVar& v) { v.fly_used = true; }},
    {"f1", "view_b", 2, [](MyVar& v) { v.kjjs_used = true; }},
    {"f1", "view_b", 3, [](MyVar& v) { v.ABDK_used = true; }},
    {"f1", "view_b", 4, [](MyVar& v) { v.line_used = true; }},
    {"f1", "view_b", 5, [](MyVar& v) { v.order_used = true; }},
    {"f1", "view_b", 6, [](MyVar& v) { v.diagonal_used = true; }},
    {"f2", "view_c", 1, [](MyVar& v) { v.Clue1_used = true; }},
    {"f2", "view_c", 2, [](MyVar& v) { v.num_5342_used = true; }},
    {"f3", "ff", 1, [](MyVar& v) { v.num_5342_used = v.colors_used = true; }},
    {"f3", "ff", 2, [](MyVar& v) { v.ABDK_used = true; }},
    {"f3", "ff", 3, [](MyVar& v) { v.fly_used = true; }},
    {"f3", "ff", 4, [](MyVar& v) { v.line_used = true; }},
    {"f3", "ff", 5, [](MyVar& v) { v.kjjs_used = true; }},
    {"f3", "ff", 6, [](MyVar& v) { v.diagonal_used = true; }},
};

// Into the room of a close-up, past the map intro.
void enter(Session& s, const std::string& label) {
  s.toRoom1();
  s.run("wait 5200");
  for (const char* step : {"main", "f1", "f2", "f3"}) {
    if (label == step) return;
    s.run("tap Left_btn\nwait 600");
  }
}

std::string path(const CloseUp& c) { return std::string(c.view) + ".m" + std::to_string(c.n); }

class CloseUpGates : public ::testing::TestWithParam<CloseUp> {};

TEST_P(CloseUpGates, OpenGateFocusesAfter50msAndClosedGateIgnoresTaps) {
  const CloseUp& c = GetParam();
  Session s;
  // The study's needlework box stays chained until the cutter is used; the
  // cut chain then lets taps through to it.
  const bool chained = c.n == 6 && std::string(c.view) == "view_b";
  if (chained) s.root().myVar.cutter_hit = true;
  enter(s, c.label);
  if (chained) s.root().kid("view_b").child("cutter_spot")->setInputTransparent(true);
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
  c.solve(s.root().myVar);
  for (const MyVar::Field& f : s.root().myVar.fields()) {
    const bool reward = f.name.find("_taken") != std::string::npos || f.name == "Clue1_clicked";
    if (reward && f.name.rfind("coin", 0) != 0) *std::get<bool*>(f.ptr) = true;
  }
  s.run("tap Right_btn\nwait 600\ntap Left_btn\nwait 600");
  if (std::string(c.label) == "main") s.run("tap Right_btn\nwait 600");
  if (std::string(c.label) == "f3") s.run("tap Right_btn\nwait 600\ntap Left_btn\nwait 600");
  ASSERT_EQ(s.dump()["label"], c.label);
  s.run("tap " + path(c) + "\nwait 100");
  EXPECT_EQ(s.dump()["MyVar"]["TopCount"], 0);
  EXPECT_FALSE(s.dump()["locked"]);
}

INSTANTIATE_TEST_SUITE_P(Rooms, CloseUpGates, ::testing::ValuesIn(kCloseUps), [](const auto& info) {
  return std::string(info.param.view) + "_m" + std::to_string(info.param.n);
});

TEST(CloseUps, StudyNeedleworkBoxIgnoresTapsUntilTheCutterIsUsed) {
  Session s;
  enter(s, "f1");
  s.run("tap view_b.m6\nwait 100");
  EXPECT_EQ(s.dump()["MyVar"]["TopCount"], 0);
}

TEST(CloseUps, TwoQuickTapsOnTwoCloseUpsFocusOnlyTheFirst) {
  Session s;
  enter(s, "f1");
  s.run("tap view_b.m2\ntap view_b.m4\nwait 600");
  EXPECT_EQ(s.dump()["MyVar"]["TopCount"], 2);
  EXPECT_EQ(s.probe("view_b.m4")["frame"], 1);
}

struct Open {
  const char* label;
  const char* path;
  double seconds;
  float x, y;
};

void PrintTo(const Open& o, std::ostream* os) { *os << o.path; }

class PanelOpening : public ::testing::TestWithParam<Open> {};

TEST_P(PanelOpening, ContentGrowsToItsOpenPlaceInItsOpenTime) {
  const Open& o = GetParam();
  Session s;
  enter(s, o.label);
  s.run(std::string("tap ") + o.path + "\nwait 50");
  const int before = int(o.seconds * 1000) - 40;
  s.run("wait " + std::to_string(before));
  EXPECT_TRUE(s.dump()["locked"]) << "still growing";
  s.run("wait 80");
  json mc = s.probe(std::string(o.path) + ".mc");
  EXPECT_FALSE(s.dump()["locked"]);
  EXPECT_NEAR(float(mc["x"]), o.x, 0.01f);
  EXPECT_NEAR(float(mc["y"]), o.y, 0.01f);
  EXPECT_EQ(mc["scaleX"], 1);
  EXPECT_EQ(mc["alpha"], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, PanelOpening,
    ::testing::Values(Open{"main", "view_a.m1", 0.2, 133.4f, -161.75f}, Open{"main", "view_a.m2", 0.2, 186.75f, -84.05f},
                      Open{"main", "view_a.m3", 0.3, 144.35f, 34.55f}, Open{"main", "view_a.m4", 0.2, 58.45f, -150.65f},
                      Open{"main", "view_a.m5", 0.2, -267.5f, -135.7f}, Open{"main", "view_a.m6", 0.2, 30, -43},
                      Open{"f1", "view_b.m1", 0.2, 0, 0}, Open{"f1", "view_b.m2", 0.5, 53.25f, -80.95f},
                      Open{"f1", "view_b.m3", 0.2, -79.55f, -76.7f}, Open{"f1", "view_b.m4", 0.2, -172.55f, 11.3f},
                      Open{"f1", "view_b.m5", 0.3, -117.2f, 69.45f}, Open{"f2", "view_c.m1", 0.2, -19.8f, -111.65f},
                      Open{"f2", "view_c.m2", 0.2, -386.05f, -17}, Open{"f3", "ff.m1", 0.2, 49, -53},
                      Open{"f3", "ff.m2", 0.2, -2.9f, -3.9f}, Open{"f3", "ff.m3", 0.2, 120.75f, -100.75f},
                      Open{"f3", "ff.m4", 0.3, 84.95f, -5.95f}, Open{"f3", "ff.m5", 0.2, -142.95f, 28.3f},
                      Open{"f3", "ff.m6", 0.3, -46.1f, -79.7f}),
    [](const auto& info) {
      std::string p = info.param.path;
      std::replace(p.begin(), p.end(), '.', '_');
      return p;
    });

TEST(CloseUps, ClueCloseUpMarksItsClueSeenOnOpening) {
  Session s;
  enter(s, "f1");
  EXPECT_FALSE(s.dump()["MyVar"]["kjjs_seen"]);
  s.run("tap view_b.m2\nwait 600");
  EXPECT_TRUE(s.dump()["MyVar"]["kjjs_seen"]);
}

// The lock of the study's cash box, solved: the panel plays from frame 3.
TEST(LockPanel, SolvedAnimationHandsBackAndOffersItsRewardOnce) {
  Session s;
  enter(s, "f1");
  s.run("tap view_b.m4\nwait 400");
  s.root().myVar.line_used = true;  // what the dial lock does as it opens
  s.run("play view_b.m4 3");
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait " + std::to_string(12 * 1000 / 30 + 10));  // frame 15: the hand-back
  json d = s.dump();
  EXPECT_EQ(d["MyVar"]["TopCount"], 0);
  EXPECT_FALSE(d["MyVar"]["opens"]);
  EXPECT_TRUE(s.probe("Left_btn")["visible"]);
  EXPECT_TRUE(d["locked"]);
  s.run("wait 400");  // past frame 25
  EXPECT_FALSE(s.dump()["locked"]);
  json panel = s.probe("view_b.m4");
  EXPECT_EQ(panel["frame"], 26);
  EXPECT_EQ(panel["label"], "s2");
  ASSERT_TRUE(s.probe("view_b.m4.sk")["visible"]);

  s.run("press view_b.m4.sk");
  d = s.dump();
  EXPECT_TRUE(d["MyVar"]["axe_taken"]);
  EXPECT_EQ(d["root"]["array"], json::array({1}));
  EXPECT_EQ(d["sounds"].back(), "object");
  EXPECT_TRUE(d["store"]["array"] == json::array({1}));
  s.run("release\nwait 300");
  EXPECT_TRUE(s.probe("view_b.m4.sk")["visible"]);  // seen for 0.4 s
  s.run("wait 200");
  EXPECT_FALSE(s.probe("view_b.m4.sk")["visible"]);
  s.run("wait 1500");
  EXPECT_FALSE(s.dump()["locked"]);

  // Back in the room later: solved at once, and nothing to take twice.
  s.run("tap Right_btn\nwait 600\ntap Left_btn\nwait 600");
  EXPECT_EQ(s.probe("view_b.m4")["label"], "s2");
  EXPECT_FALSE(s.probe("view_b.m4.sk")["visible"]);
  s.run("tapxy 0 0");
  EXPECT_EQ(s.dump()["root"]["array"], json::array({1}));
}

TEST(LockPanel, KeyPanelGivesTheFirstClueSheetIntoTheBook) {
  Session s;
  enter(s, "main");
  s.run("tap view_a.m3\nwait 400");
  s.root().myVar.key_hit = true;
  s.run("play view_a.m3 s1\nwait 500");
  ASSERT_EQ(s.probe("view_a.m3")["label"], "s2");
  EXPECT_FALSE(s.dump()["locked"]);
  s.run("press view_a.m3.pt1");
  json d = s.dump();
  EXPECT_FALSE(s.probe("view_a.m3.pt1")["visible"]);  // gone at once
  EXPECT_TRUE(d["MyVar"]["Clue1_clicked"]);
  EXPECT_EQ(d["MyVar"]["CbookCount"], 1);
  EXPECT_EQ(d["MyVar"]["clueArr"], json::array({2, ""}));
  EXPECT_EQ(d["sounds"].back(), "puzzlesolved");
  s.run("release\nwait 3100");
  EXPECT_EQ(s.probe("cbook")["frame"], 2);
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
  s.run("play view_c.m1 3\nwait 1000");
  json p = s.probe("view_c.m1");
  EXPECT_EQ(p["frame"], 18);
  EXPECT_FALSE(s.dump()["locked"]);
  EXPECT_FALSE(s.exists("view_c.m1.sk"));
}

TEST(RestoredFocus, ContinuedGameOpensTheSavedCloseUpAtOnce) {
  Session s;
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
  s.run("tap Left_btn\nwait 600");
  EXPECT_EQ(s.dump()["label"], "f2");
}

}  // namespace
}  // namespace testing_game

namespace testing_game {
namespace {

struct Solve {
  const char* label;
  const char* path;
  game::Flag solved;
  const char* from;  // where the lock (or the key) starts the panel
  int handBack, unlock, last;
  std::vector<std::pair<const char*, int>> pickups;  // child, item id
};

void PrintTo(const Solve& s, std::ostream* os) { *os << s.path; }

class LockPanels : public ::testing::TestWithParam<Solve> {};

TEST_P(LockPanels, SolvedAnimationHandsBackUnlocksAndEndsOnItsReward) {
  const Solve& c = GetParam();
  Session s;
  enter(s, c.label);
  s.run(std::string("tap ") + c.path + "\nwait 600");
  s.root().myVar.*c.solved = true;
  s.run(std::string("play ") + c.path + " " + c.from);
  EXPECT_TRUE(s.dump()["locked"]);
  const int frameMs = 1000 / 30;
  s.run("wait " + std::to_string((c.handBack - 3) * frameMs + 10));
  json d = s.dump();
  EXPECT_EQ(d["MyVar"]["TopCount"], 0) << "handed back at frame " << c.handBack;
  EXPECT_TRUE(s.probe("Left_btn")["visible"]);
  s.run("wait " + std::to_string((c.last - c.handBack) * frameMs + 60));
  json panel = s.probe(c.path);
  EXPECT_EQ(panel["frame"], c.last);
  EXPECT_EQ(panel["label"], "s2");
  EXPECT_FALSE(s.dump()["locked"]);
  std::vector<int> got;
  for (const auto& [child, id] : c.pickups) {
    const std::string at = std::string(c.path) + "." + child;
    ASSERT_TRUE(s.probe(at)["visible"]) << at;
    json b = s.probe(at)["bounds"];
    EXPECT_GE(float(b[2]), 40.0f) << at << " is big enough for a finger";
    EXPECT_GE(float(b[3]), 40.0f);
    s.run("press " + at + "\nrelease\nwait 1300");
    got.insert(got.begin(), id);
    EXPECT_EQ(s.dump()["root"]["array"], json(got)) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, LockPanels,
    ::testing::Values(
        Solve{"main", "view_a.m1", &MyVar::yellow_used, "3", 17, 26, 27, {{"sk", 10}, {"sk1", 11}}},
        Solve{"main", "view_a.m2", &MyVar::colors_used, "3", 16, 26, 27, {{"sk", 8}}},
        Solve{"main", "view_a.m3", &MyVar::key_hit, "s1", 14, 14, 15, {}},
        Solve{"main", "view_a.m4", &MyVar::angles_used, "3", 16, 26, 27, {{"sk", 9}}},
        Solve{"main", "view_a.m5", &MyVar::order_used, "3", 19, 31, 32, {{"sk", 5}, {"sk1", 6}}},
        Solve{"f1", "view_b.m3", &MyVar::ABDK_used, "3", 19, 30, 31, {}},
        Solve{"f1", "view_b.m4", &MyVar::line_used, "3", 15, 25, 26, {{"sk", 1}}},
        Solve{"f2", "view_c.m1", &MyVar::Clue1_used, "3", 16, 17, 18, {}},
        Solve{"f2", "view_c.m2", &MyVar::num_5342_used, "3", 16, 27, 28, {{"sk", 13}}},
        Solve{"f3", "ff.m3", &MyVar::fly_used, "3", 17, 23, 24, {{"sk", 12}}},
        Solve{"f3", "ff.m5", &MyVar::kjjs_used, "3", 17, 23, 24, {{"sk", 2}, {"sk1", 3}}},
        Solve{"f3", "ff.m6", &MyVar::diagonal_used, "3", 13, 22, 23, {{"sk", 14}, {"sk1", 15}}}),
    [](const auto& info) {
      std::string p = info.param.path;
      std::replace(p.begin(), p.end(), '.', '_');
      return p;
    });

TEST(CloseUps, NextCloseUpAfterASolveGrowsWithTheTween) {
  Session s;
  enter(s, "f1");
  s.run("tap view_b.m4\nwait 600");
  s.root().myVar.line_used = true;
  s.run("play view_b.m4 3\nwait 1000");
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
  auto big = [&](const std::string& p) {
    json b = s.probe(p)["bounds"];
    EXPECT_GE(float(b[2]), 40.0f) << p;
    EXPECT_GE(float(b[3]), 40.0f) << p;
  };
  for (const char* p : {"Left_btn", "Right_btn", "mute_btn", "cbook", "mapbtn.map1", "pannals.mov_up1",
                        "pannals.mov_dwn"}) {
    big(p);
  }
  const std::pair<const char*, int> views[] = {{"view_a", 6}, {"view_b", 6}, {"view_c", 2}, {"ff", 6}};
  for (const auto& [view, count] : views) {
    for (int n = 1; n <= count; ++n) big(std::string(view) + ".m" + std::to_string(n));
    if (std::string(view) == "view_c") big("view_c.sk");
    s.run("tap Left_btn\nwait 600");
  }
}

TEST(MapPanel, SlidesDownOverTheRoomAndBackUp) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  s.root().subtakeInv(1);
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
