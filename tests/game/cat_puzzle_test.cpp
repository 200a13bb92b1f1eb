// The cat board in the hall (close-up m6): the four figures placed from the
// inventory, then the strip of tiles put in order by swapping neighbours.
#include <array>
#include <string>
#include <vector>

#include "session.hpp"

#include "game/state/my_var.hpp"

namespace testing_game {
namespace {

using game::MyVar;

// Item ids of the figures and the place each one takes.
constexpr int kCat1 = 2, kCat2 = 3, kCat3 = 10, kCat4 = 11;
constexpr int kAxe = 1;

int placeOf(int item) {
  switch (item) {
    case kCat1:
      return 1;
    case kCat2:
      return 2;
    case kCat3:
      return 3;
    case kCat4:
      return 4;
  }
  return 0;
}

const std::vector<int> kStart = {2, 4, 1, 3};  // the tiles' pictures when the strip is shown

const std::string kBoard = "view_a.m6.mc";
std::string tile(int n) {
  return kBoard + ".m" + std::to_string(n);
}
std::string place(int n) {
  return kBoard + ".c" + std::to_string(n);
}

// In the hall, past the map intro, holding `items` (newest last).
void enterHolding(Session& s, std::initializer_list<int> items) {
  s.toRoom1();
  s.run("wait 5200");
  for (int id : items) {
    s.root().subtakeInv(id);
    s.run("wait 1300");
  }
}

void openBoard(Session& s) {
  s.run("tap view_a.m6\nwait 600");
}
void closeBoard(Session& s) {
  s.run("tap " + kBoard + ".cls\nwait 300");
}

// Selects the item in the strip and taps the board's plinths with it.
void useOn(Session& s, int item) {
  s.run("tap pannals.content.md" + std::to_string(item) + "\ntap " + kBoard + ".w1");
}

void tapTile(Session& s, int n) {
  s.run("tap " + tile(n));
}

// The four figures already stand: the board opens on its strip of tiles.
void enterArranging(Session& s) {
  MyVar& v = s.root().myVar;
  v.cat_hit1 = v.cat_hit2 = v.cat_hit3 = v.cat_hit4 = v.all_cat_hit = true;
  enterHolding(s, {});
  openBoard(s);
}

std::vector<int> pictures(Session& s) {
  std::vector<int> p;
  for (int n = 1; n <= 4; ++n) p.push_back(s.probe(tile(n))["frame"].get<int>());
  return p;
}

bool glowing(Session& s, int n) {
  const eng::Clip* t = s.root().find(tile(n));
  return t != nullptr && t->glow.has_value();
}

std::vector<bool> glows(Session& s) {
  std::vector<bool> g;
  for (int n = 1; n <= 4; ++n) g.push_back(glowing(s, n));
  return g;
}

// --- placing --------------------------------------------------------------------

struct PlacingOrder {
  std::array<int, 4> items;
  int firstVisit;  // how many are placed before the board is closed and opened again
};

void PrintTo(const PlacingOrder& o, std::ostream* os) {
  for (int id : o.items) *os << id << " ";
  *os << "(" << o.firstVisit << " on the first visit)";
}

class CatPlacing : public ::testing::TestWithParam<PlacingOrder> {};

TEST_P(CatPlacing, EachFigureTakesItsOwnPlaceAndTheFourthTurnsTheBoardToItsTiles) {
  const PlacingOrder& o = GetParam();
  Session s;
  enterHolding(s, {kCat1, kCat2, kCat3, kCat4});
  openBoard(s);
  std::array<int, 5> shown{};  // place -> frame expected
  shown.fill(1);
  for (int i = 0; i < 4; ++i) {
    if (i == o.firstVisit) {
      closeBoard(s);
      openBoard(s);
      for (int n = 1; n <= 4; ++n) EXPECT_EQ(s.probe(place(n))["frame"], shown[std::size_t(n)]) << "c" << n;
    }
    const int item = o.items[std::size_t(i)];
    s.dump();
    useOn(s, item);
    json d = s.dump();
    shown[std::size_t(placeOf(item))] = 2;
    EXPECT_TRUE(d["MyVar"]["cat_hit" + std::to_string(placeOf(item))]) << item;
    EXPECT_EQ(d["sounds"], json::array({"Button", "fix", "Button"}));
    EXPECT_EQ(s.probe("called3")["label"], "empty");
    EXPECT_EQ(d["root"]["array"].size(), std::size_t(3 - i));
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(s.probe(place(n))["frame"], shown[std::size_t(n)]) << "c" << n;
    EXPECT_EQ(d["MyVar"]["all_cat_hit"], i == 3);
    EXPECT_EQ(s.probe(kBoard)["frame"], i == 3 ? 2 : 1);
  }
  EXPECT_EQ(s.probe(kBoard)["label"], "a1");
  EXPECT_EQ(pictures(s), kStart);
  EXPECT_FALSE(s.exists(kBoard + ".w1"));

  // Shown anew, it opens on its tiles with the four figures standing.
  closeBoard(s);
  openBoard(s);
  EXPECT_EQ(s.probe(kBoard)["label"], "a1");
  EXPECT_EQ(pictures(s), kStart);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(s.probe(place(n))["frame"], 2) << "c" << n;
}

INSTANTIATE_TEST_SUITE_P(Orders, CatPlacing,
                         ::testing::Values(PlacingOrder{{kCat1, kCat2, kCat3, kCat4}, 1},
                                           PlacingOrder{{kCat4, kCat3, kCat2, kCat1}, 2},
                                           PlacingOrder{{kCat2, kCat4, kCat1, kCat3}, 3}));

TEST(CatBoard, NoItemOrAnotherItemLeavesTheBoardAndTheSelectionAlone) {
  Session s;
  enterHolding(s, {kCat1, kAxe});
  openBoard(s);
  const json before = s.dump();
  for (int selected : {0, kAxe}) {
    if (selected != 0) s.run("tap pannals.content.md" + std::to_string(selected));
    s.dump();
    s.run("tap " + kBoard + ".w1");
    json d = s.dump();
    EXPECT_EQ(d["sounds"], json::array()) << selected;
    EXPECT_EQ(d["MyVar"], before["MyVar"]) << selected;
    EXPECT_EQ(d["root"]["array"], before["root"]["array"]) << selected;
    if (selected == 0) {
      EXPECT_EQ(s.probe("called3")["label"], "empty");
    } else {
      EXPECT_EQ(s.probe("called3")["frame"], selected);
      EXPECT_EQ(s.probe("pannals.content.md" + std::to_string(selected))["frame"], 2);
    }
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(s.probe(place(n))["frame"], 1) << "c" << n;
  }
}

// --- arranging --------------------------------------------------------------------

TEST(CatBoard, ThreeSwapsPutTheTilesInOrderAndTheSolvedAnimationLocksUntilItsLastFrameButOne) {
  Session s;
  enterArranging(s);
  ASSERT_EQ(pictures(s), kStart);
  struct Swap {
    int a, b;
    std::vector<int> after;
  };
  const Swap swaps[] = {{2, 3, {2, 1, 4, 3}}, {1, 2, {1, 2, 4, 3}}, {3, 4, {1, 2, 3, 4}}};
  std::vector<json> homes;
  for (int n = 1; n <= 4; ++n) homes.push_back(s.probe(tile(n)));
  for (const Swap& w : swaps) {
    ASSERT_FALSE(s.dump()["MyVar"]["cats_arranged"]);
    tapTile(s, w.a);
    tapTile(s, w.b);
    EXPECT_TRUE(s.dump()["locked"]);
    s.run("wait 400");
    if (w.after != std::vector<int>{1, 2, 3, 4}) {
      EXPECT_FALSE(s.dump()["locked"]) << w.a << "-" << w.b;
      EXPECT_EQ(pictures(s), w.after) << w.a << "-" << w.b;
      EXPECT_EQ(glows(s), std::vector<bool>(4, false));
      for (int n = 1; n <= 4; ++n) {
        json t = s.probe(tile(n));
        EXPECT_EQ(t["x"], homes[std::size_t(n - 1)]["x"]) << "m" << n;
        EXPECT_EQ(t["y"], homes[std::size_t(n - 1)]["y"]) << "m" << n;
        EXPECT_EQ(t["scaleX"], 1);
      }
    }
  }
  // The last swap ended: solved, and playing from "s1" under the lock.
  json d = s.dump();
  EXPECT_TRUE(d["MyVar"]["cats_arranged"]);
  EXPECT_TRUE(d["locked"]);
  EXPECT_EQ(s.probe(kBoard)["frame"], 3);
  s.run("wait 450");  // frame 16 or 17
  EXPECT_TRUE(s.dump()["locked"]);
  EXPECT_LT(s.probe(kBoard)["frame"], 19);
  s.run("wait 150");
  EXPECT_FALSE(s.dump()["locked"]);
  EXPECT_EQ(s.probe(kBoard)["label"], "s2");
  s.run("wait 1000");
  EXPECT_EQ(s.probe(kBoard)["frame"], 20);  // stays there
}

struct NotANeighbour {
  int first, tapped, neighbour;
};

void PrintTo(const NotANeighbour& c, std::ostream* os) {
  *os << "m" << c.first << " then m" << c.tapped << ", then m" << c.neighbour;
}

class CatTilesNotNeighbours : public ::testing::TestWithParam<NotANeighbour> {};

TEST_P(CatTilesNotNeighbours, FirstPickKeepsGlowingAndWaitsForANeighbour) {
  const NotANeighbour& c = GetParam();
  Session s;
  enterArranging(s);
  tapTile(s, c.first);
  tapTile(s, c.tapped);
  std::vector<bool> lit(4, false);
  lit[std::size_t(c.first - 1)] = true;
  EXPECT_EQ(glows(s), lit);
  const eng::Glow yellow{.color = 0xFFFF00, .alpha = 1, .blurX = 4, .blurY = 4, .strength = 3, .quality = 2};
  EXPECT_EQ(s.root().find(tile(c.first))->glow, yellow);
  EXPECT_FALSE(s.dump()["locked"]);
  s.run("wait 500");
  EXPECT_EQ(pictures(s), kStart);

  // The pick was kept: its neighbour now swaps with it.
  tapTile(s, c.neighbour);
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait 400");
  std::vector<int> swapped = kStart;
  std::swap(swapped[std::size_t(c.first - 1)], swapped[std::size_t(c.neighbour - 1)]);
  EXPECT_EQ(pictures(s), swapped);
  EXPECT_EQ(glows(s), std::vector<bool>(4, false));
}

INSTANTIATE_TEST_SUITE_P(Pairs, CatTilesNotNeighbours,
                         ::testing::Values(NotANeighbour{1, 3, 2}, NotANeighbour{1, 4, 2},
                                           NotANeighbour{1, 1, 2}, NotANeighbour{4, 1, 3},
                                           NotANeighbour{4, 2, 3}, NotANeighbour{2, 4, 3}));

TEST(CatBoard, ClosedMidwayTheStripStartsAgainWithNoPick) {
  Session s;
  enterArranging(s);
  tapTile(s, 2);
  tapTile(s, 3);
  s.run("wait 400");
  tapTile(s, 1);
  ASSERT_EQ(pictures(s), (std::vector<int>{2, 1, 4, 3}));
  ASSERT_TRUE(glowing(s, 1));
  closeBoard(s);
  openBoard(s);
  EXPECT_EQ(pictures(s), kStart);
  EXPECT_EQ(glows(s), std::vector<bool>(4, false));
  // Nothing waits from before: a tap on tile 2 is a first pick, not a swap.
  tapTile(s, 2);
  EXPECT_FALSE(s.dump()["locked"]);
  EXPECT_EQ(glows(s), (std::vector<bool>{false, true, false, false}));
  EXPECT_FALSE(s.dump()["MyVar"]["cats_arranged"]);
}

TEST(CatBoard, InputIsLockedWhileTwoTilesSwap) {
  Session s;
  enterArranging(s);
  const json tile1 = s.probe(tile(1));
  tapTile(s, 2);
  tapTile(s, 3);
  s.run("wait 200");
  EXPECT_TRUE(s.dump()["locked"]);
  // Neither a third tile nor the close button answers mid-swap.
  s.run("tapxy " + std::to_string(float(tile1["bounds"][0]) + 20) + " " +
        std::to_string(float(tile1["bounds"][1]) + 20));
  s.run("tap " + kBoard + ".cls\nwait 100");
  EXPECT_FALSE(glowing(s, 1));
  EXPECT_EQ(s.probe("view_a.m6")["frame"], 2);
  EXPECT_EQ(s.dump()["MyVar"]["TopCount"], 6);
  s.run("wait 100");
  EXPECT_FALSE(s.dump()["locked"]);
  EXPECT_EQ(pictures(s), (std::vector<int>{2, 1, 4, 3}));
  EXPECT_EQ(glows(s), std::vector<bool>(4, false));
}

TEST(CatBoard, SolvedBoardShownAnewRestsOnItsSolvedFrameAndTakesNoTaps) {
  Session s;
  enterArranging(s);
  const json strip = s.probe(tile(1))["bounds"];
  for (auto [a, b] : {std::pair{2, 3}, std::pair{1, 2}, std::pair{3, 4}}) {
    tapTile(s, a);
    tapTile(s, b);
    s.run("wait 400");
  }
  s.run("wait 700");
  ASSERT_EQ(s.probe(kBoard)["label"], "s2");
  closeBoard(s);
  s.run("tap view_a.m6\nwait 60");
  EXPECT_EQ(s.probe(kBoard)["label"], "s2");  // at once, while it grows
  s.run("wait 540");
  EXPECT_FALSE(s.exists(tile(1)));
  EXPECT_FALSE(s.exists(kBoard + ".w1"));
  const json before = s.dump();
  s.run("tapxy " + std::to_string(float(strip[0]) + 20) + " " + std::to_string(float(strip[1]) + 20) +
        "\ntapxy 400 260\nwait 700");
  json d = s.dump();
  EXPECT_EQ(d["sounds"], json::array());
  EXPECT_EQ(d["MyVar"], before["MyVar"]);
  EXPECT_FALSE(d["locked"]);
  EXPECT_EQ(s.probe(kBoard)["frame"], 20);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(s.probe(place(n))["frame"], 2) << "c" << n;
}

// The board on its shelf in the hall shows what was done to it: each placed
// figure stands on its plinth, and the solved board shows its whole picture,
// as soon as its close-up is closed and whenever the hall is shown again.
TEST(CatBoard, TheBoardInTheRoomShowsThePlacedFiguresAndTheSolvedPicture) {
  Session s;
  enterHolding(s, {kCat1, kCat4});
  auto look = [&s] {
    std::vector<int> frames;
    for (const char* part : {"f1", "f2", "f3", "f4", "pic"})
      frames.push_back(s.probe(std::string("view_a.m6.look.") + part)["frame"].get<int>());
    return frames;
  };
  EXPECT_EQ(look(), (std::vector<int>{1, 1, 1, 1, 1}));
  openBoard(s);
  useOn(s, kCat1);
  useOn(s, kCat4);
  closeBoard(s);
  EXPECT_EQ(look(), (std::vector<int>{2, 1, 1, 2, 1}));

  MyVar& v = s.root().myVar;
  v.cat_hit2 = v.cat_hit3 = v.all_cat_hit = v.cats_arranged = true;
  s.run("tap Left_btn\nwait 600\ntap Right_btn\nwait 600\nexpect label main");
  EXPECT_EQ(look(), (std::vector<int>{2, 2, 2, 2, 2}));
}

}  // namespace
}  // namespace testing_game
