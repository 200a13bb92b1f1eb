// The coins: collected on the touch, the flight to the counter with its
// sparkles and the input lock, the counter, and where each coin lies: in the
// open, or in the finished state of the puzzle that gives it.
#include <algorithm>
#include <string>
#include <vector>

#include "session.hpp"

#include "game/rooms/room_kit.hpp"
#include "game/state/my_var.hpp"

namespace testing_game {
namespace {

using game::MyVar;

constexpr int kFlightMs = 1000;
constexpr int kUnlockMs = 500;
constexpr int kCoinMs = kFlightMs + kUnlockMs + 100;  // a flight and the lock after it

std::string fieldName(Session& s, game::Flag flag) {
  bool* p = &(s.root().myVar.*flag);
  for (const MyVar::Field& f : s.root().myVar.fields()) {
    if (bool* const* b = std::get_if<bool*>(&f.ptr); b && *b == p) return f.name;
  }
  ADD_FAILURE() << "a flag that the registry does not list";
  return "";
}

// The coins that lie together: in the open of one room, or in the finished
// state of one puzzle.
struct Group {
  const game::Room* room;
  int closeUp = 0;
  const game::Hotspot* hotspot = nullptr;
  std::vector<const game::Coin*> coins;

  const game::CloseUp* row() const { return closeUp ? &room->closeUp(closeUp) : nullptr; }
  bool inContent() const { return row() && !row()->isLockPanel(); }
  // The clip whose finished state holds the coins.
  std::string holder() const {
    std::string p = room->instance;
    if (closeUp) p += "." + game::Room::closeUpName(closeUp);
    if (inContent()) p += ".mc";
    if (hotspot && !closeUp) p += std::string(".") + hotspot->instance;
    return p;
  }
  std::string pt1(const game::Coin& c) const { return holder() + "." + c.instance() + ".pt1"; }
  // What a player has done once the coins show: the puzzle's own flags.
  std::vector<game::Flag> done() const {
    std::vector<game::Flag> flags;
    if (hotspot) {
      for (const game::Use& u : hotspot->uses) flags.push_back(u.done);
    } else if (row() && row()->isLockPanel()) {
      flags.push_back(row()->solved);
    } else if (row()) {
      flags = row()->gate.closedBy;
    }
    return flags;
  }
};

std::vector<Group> groups() {
  std::vector<Group> out;
  for (const game::CoinPlace& p : game::coinPlaces()) {
    if (out.empty() || out.back().room != p.room || out.back().closeUp != p.closeUp ||
        out.back().hotspot != p.hotspot)
      out.push_back(Group{p.room, p.closeUp, p.hotspot, {}});
    out.back().coins.push_back(p.coin);
  }
  return out;
}

std::string caseName(const Group& g) {
  std::string n = g.holder();
  for (char& c : n)
    if (c == '.') c = '_';
  return n + "_" + std::to_string(g.coins.front()->number);
}

void PrintTo(const Group& g, std::ostream* os) {
  *os << g.holder() << " (coin " << g.coins.front()->number << " on)";
}

// Into the room `label`, past the map intro, with `flags` set before its view
// is made.
void enter(Session& s, const std::string& label, const std::vector<game::Flag>& flags = {}) {
  s.toRoom1();
  s.run("wait 5200");
  for (game::Flag f : flags) s.run("set MyVar." + fieldName(s, f) + " true");
  if (label == "main") {
    s.run("tap Left_btn\nwait 600\ntap Right_btn\nwait 600");
    return;
  }
  for (const char* step : {"f1", "f2", "f3"}) {
    s.run("tap Left_btn\nwait 600");
    if (label == step) return;
  }
}

// Shows the group's coins in the room just entered: a finished hotspot
// stands on "a3", a puzzle close-up is opened.
void reach(Session& s, const Group& g) {
  if (g.hotspot && !g.closeUp) s.run("goto " + g.holder() + " a3");
  if (g.inContent())
    s.run("tap " + std::string(g.room->instance) + "." + game::Room::closeUpName(g.closeUp) + "\nwait 400");
}

int sparkles(Session& s, bool checkLook = false) {
  int n = 0;
  for (const auto& c : s.root().children()) {
    if (c->className() != "Star2") continue;
    ++n;
    if (checkLook) {
      EXPECT_GE(c->scaleX, 0.5f);
      EXPECT_LT(c->scaleX, 0.8f);
      EXPECT_EQ(c->scaleX, c->scaleY);
      EXPECT_FALSE(c->mouseEnabled);
    }
  }
  return n;
}

TEST(Coins, TouchCountsAtOnceLocksFliesOneSecondToTheCounterAndUnlocksHalfASecondLater) {
  Session s;
  enter(s, "main");
  ASSERT_EQ(s.probe("ctxt")["label"], "end");
  const json lay = s.probe("view_a.coin1.pt1")["bounds"];
  const float cx = float(lay[0]) + float(lay[2]) / 2, cy = float(lay[1]) + float(lay[3]) / 2;
  s.dump();  // sounds from here on

  s.run("press view_a.coin1.pt1");  // collected on the touch, before the finger lifts
  json d = s.dump();
  EXPECT_TRUE(d["MyVar"]["coin1_taken"]);
  EXPECT_EQ(d["MyVar"]["CoinCount"], 1);
  EXPECT_TRUE(d["locked"]);
  EXPECT_EQ(d["sounds"], json::array({"object"}));
  EXPECT_FALSE(s.probe("view_a.coin1.pt1")["visible"]);
  json coin = s.probe("coin");
  EXPECT_NEAR(float(coin["x"]), cx, 1);
  EXPECT_NEAR(float(coin["y"]), cy, 1);
  EXPECT_EQ(s.probe("ctxt")["label"], "end");  // the counter waits for the landing

  s.run("release\nwait 500");
  // One sparkle a displayed frame, none gone yet.
  EXPECT_GE(sparkles(s, true), 13);
  EXPECT_LE(sparkles(s), 16);
  coin = s.probe("coin");
  const float dnX = float(s.probe("dn")["x"]);
  EXPECT_GT(float(coin["x"]), std::min(cx, dnX));  // on its way to the counter
  EXPECT_LT(float(coin["x"]), std::max(cx, dnX));
  // Only one coin flies at a time: another touch meanwhile takes nothing.
  s.run("tap view_a.coin2.pt1\nwait 499");
  EXPECT_FALSE(s.dump()["MyVar"]["coin2_taken"]);
  EXPECT_EQ(s.probe("ctxt")["label"], "end");

  s.run("wait 2");  // landed
  coin = s.probe("coin");
  const json dn = s.probe("dn");
  EXPECT_EQ(coin["x"], 1000);
  EXPECT_EQ(coin["y"], dn["y"]);
  EXPECT_EQ(s.probe("ctxt")["frame"], 1);
  EXPECT_EQ(s.probe("ctxt.num")["text"], "1");
  const int shed = sparkles(s);
  EXPECT_GE(shed, 20);  // those of the last 0.8 s
  s.run("wait 100");
  EXPECT_LT(sparkles(s), shed);  // no more are shed
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait 396");
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait 4");
  EXPECT_FALSE(s.dump()["locked"]);
  s.run("wait 400");
  EXPECT_EQ(sparkles(s), 0);  // the last lived its 0.8 s

  s.run("tap view_a.coin2.pt1\nwait " + std::to_string(kCoinMs));
  EXPECT_EQ(s.dump()["MyVar"]["CoinCount"], 2);
  EXPECT_EQ(s.probe("ctxt.num")["text"], "2");
}

class CounterShows : public ::testing::TestWithParam<std::pair<int, const char*>> {};

TEST_P(CounterShows, TheCountWhenACoinLands) {
  const auto [before, shown] = GetParam();
  Session s;
  enter(s, "main");
  s.run("set MyVar.CoinCount " + std::to_string(before) + "\ntap view_a.coin1.pt1\nwait " +
        std::to_string(kCoinMs));
  EXPECT_EQ(s.probe("ctxt.num")["text"], shown);
}

// A count beyond every coin can only come from a hand-edited save: it shows
// all of them.
INSTANTIATE_TEST_SUITE_P(Counts, CounterShows,
                         ::testing::Values(std::pair{0, "1"}, std::pair{21, "22"}, std::pair{66, "67"},
                                           std::pair{90, "67"}));

TEST(Coins, EmptyCounterShowsNought) {
  Session s;
  enter(s, "main");
  EXPECT_EQ(s.probe("ctxt")["label"], "end");
  EXPECT_EQ(s.probe("ctxt.num")["text"], "0");
}

TEST(Coins, TakenCoinStaysGoneWhenItsRoomIsShownAgain) {
  Session s;
  enter(s, "f1");
  s.run("tap view_b.coin3.pt1\nwait " + std::to_string(kCoinMs));
  s.run("tap Left_btn\nwait 600\ntap Right_btn\nwait 600");
  ASSERT_EQ(s.dump()["label"], "f1");
  EXPECT_FALSE(s.probe("view_b.coin3.pt1")["visible"]);
  EXPECT_TRUE(s.probe("view_b.coin4.pt1")["visible"]);
  s.run("tapxy 112 372\nwait " + std::to_string(kCoinMs));  // where coin 3 lay
  EXPECT_EQ(s.dump()["MyVar"]["CoinCount"], 1);
}

TEST(Coins, PuzzleCoinsShownAnewOfferOnlyThoseNotTaken) {
  Session s;
  enter(s, "f1", {&MyVar::ABDK_used});
  ASSERT_EQ(s.probe("view_b.m3")["label"], "s2");
  s.run("tap view_b.m3.coin67.pt1\nwait " + std::to_string(kCoinMs));
  // Closing another close-up sends the letter box back to frame 1, and from
  // there to its opened state anew.
  s.run("tap view_b.m2\nwait 800\ntap view_b.m2.mc.cls\nwait 300");
  ASSERT_EQ(s.dump()["MyVar"]["TopCount"], 0);
  EXPECT_FALSE(s.probe("view_b.m3.coin67.pt1")["visible"]);
  EXPECT_TRUE(s.probe("view_b.m3.coin66.pt1")["visible"]);
  s.run("tap view_b.m3.coin66.pt1\nwait " + std::to_string(kCoinMs));
  json d = s.dump();
  EXPECT_TRUE(d["MyVar"]["coin66_taken"]);
  EXPECT_EQ(d["MyVar"]["CoinCount"], 2);
}

TEST(Coins, ContinuedGameShowsOnlyTheCoinsNotTaken) {
  Session s;
  eng::KeyValueStore& so = s.root().store();
  so.set("lastFrame", eng::Value(int32_t(4)));
  so.set("mapstart", eng::Value(true));
  so.set("CoinCount", eng::Value(int32_t(1)));
  so.set("coin1_taken", eng::Value(true));
  so.flush();
  s.run("restart");
  s.toTitle();
  s.run("tap loadbtn\nwait 300");
  ASSERT_EQ(s.dump()["label"], "main");
  EXPECT_EQ(s.probe("ctxt.num")["text"], "1");
  EXPECT_FALSE(s.probe("view_a.coin1.pt1")["visible"]);
  s.run("tap view_a.coin2.pt1\nwait " + std::to_string(kCoinMs));
  EXPECT_EQ(s.dump()["MyVar"]["CoinCount"], 2);
  EXPECT_EQ(s.probe("ctxt.num")["text"], "2");
}

// Every coin row, in one game: each group shown where its row says (in the
// open, or on the finished frame of its puzzle), every coin of it taken by a
// touch where it lies, front coins of a heap first; all 67 count 67.
TEST(Coins, EveryCoinIsCollectableInItsPlaceAndAllCountSixtySeven) {
  Session s;
  std::vector<game::Flag> flags;
  for (const Group& g : groups())
    for (game::Flag f : g.done()) flags.push_back(f);
  enter(s, "main", flags);
  int taken = 0;
  const std::vector<Group> all = groups();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Group& g = all[i];
    SCOPED_TRACE(g.holder());
    if (i > 0 && g.room != all[i - 1].room) s.run("tap Left_btn\nwait 600");
    ASSERT_EQ(s.dump()["label"], g.room->label);
    reach(s, g);
    if (g.hotspot || g.closeUp) {
      const json holder = s.probe(g.holder());
      EXPECT_EQ(holder["frame"], s.root().find(g.holder())->totalFrames()) << "its finished state";
    }
    for (auto c = g.coins.rbegin(); c != g.coins.rend(); ++c) {
      s.run("tap " + g.pt1(**c) + "\nwait " + std::to_string(kCoinMs));
      ++taken;
      ASSERT_TRUE(s.dump()["MyVar"]["coin" + std::to_string((*c)->number) + "_taken"]);
    }
    EXPECT_EQ(s.dump()["MyVar"]["CoinCount"], taken);
    if (g.inContent()) s.run("tap " + g.holder() + ".cls\nwait 300");
  }
  EXPECT_EQ(taken, MyVar::kCoins);
  EXPECT_EQ(s.probe("ctxt.num")["text"], "67");
}

class PuzzleCoins : public ::testing::TestWithParam<Group> {};

TEST_P(PuzzleCoins, AreNotThereBeforeTheFinishedStateIsShown) {
  const Group& g = GetParam();
  Session s;
  enter(s, g.room->label);
  if (g.inContent()) {
    s.run("tap " + std::string(g.room->instance) + "." + game::Room::closeUpName(g.closeUp) + "\nwait 400");
  }
  ASSERT_TRUE(s.exists(g.holder()));
  for (const game::Coin* c : g.coins) EXPECT_FALSE(s.exists(g.holder() + "." + c->instance())) << c->number;
}

std::vector<Group> puzzleGroups() {
  std::vector<Group> out;
  for (const Group& g : groups())
    if (g.closeUp || g.hotspot) out.push_back(g);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Rooms, PuzzleCoins, ::testing::ValuesIn(puzzleGroups()),
                         [](const auto& info) { return caseName(info.param); });

TEST(Coins, CatBoardAnswersUntilSolvedAndEmptied) {
  {
    // Coins marked taken on an unsolved board (a hand-edited save) leave the
    // board open: the figures can still be placed.
    Session s;
    enter(s, "main");
    for (int n = 25; n <= 41; ++n) s.run("set MyVar.coin" + std::to_string(n) + "_taken true");
    s.run("tap Left_btn\nwait 600\ntap Right_btn\nwait 600\ntap view_a.m6\nwait 400");
    EXPECT_EQ(s.dump()["MyVar"]["TopCount"], 6);
  }
  Session s;
  enter(s, "main", {&MyVar::cats_arranged});
  s.run("tap view_a.m6\nwait 400");
  for (int n = 41; n >= 26; --n)
    s.run("tap view_a.m6.mc.coin" + std::to_string(n) + ".pt1\nwait " + std::to_string(kCoinMs));
  s.run("tap view_a.m6.mc.cls\nwait 300\ntap view_a.m6\nwait 400");
  ASSERT_EQ(s.dump()["MyVar"]["TopCount"], 6) << "one coin still lies on the board";
  s.run("tap view_a.m6.mc.coin25.pt1\nwait " + std::to_string(kCoinMs));
  s.run("tap view_a.m6.mc.cls\nwait 300\ntap view_a.m6\nwait 400");
  json d = s.dump();
  EXPECT_EQ(d["MyVar"]["TopCount"], 0);
  EXPECT_EQ(d["MyVar"]["CoinCount"], 17);
}

}  // namespace
}  // namespace testing_game
