// The whole game searched over its own rule tables: every state a player
// can reach from a new game, how it can still be won, and what each lock
// and hotspot is for.
#include "game/rules/rules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "session.hpp"

namespace game::rules {
namespace {

const Model& model() {
  static const Model m;
  return m;
}

// One search of the whole game for every test here: made once, about a
// second.
const Search& search() {
  static const Search s(model());
  return s;
}

std::string flagName(Flag f) {
  MyVar v;
  const bool* p = &(v.*f);
  for (const MyVar::Field& field : v.fields()) {
    if (bool* const* b = std::get_if<bool*>(&field.ptr); b && *b == p) return field.name;
  }
  return "?";
}

// What a state holds, for failure messages.
std::string describe(const Model& m, const State& s) {
  std::ostringstream out;
  out << "items";
  for (const ItemInfo& i : items())
    if (s.holds(i.id)) out << " " << i.name;
  out << "; coins " << s.coins << " of " << m.collected(s) << " collected; arrows " << int(s.arrows)
      << "; flags";
  for (Flag f : m.flags())
    if (m.has(s, f)) out << " " << flagName(f);
  return out.str();
}

bool contains(const std::vector<int>& steps, int step) {
  return std::find(steps.begin(), steps.end(), step) != steps.end();
}

int stepOf(const Model& m, Kind kind, Item item) {
  for (int k = 0; k < int(m.steps().size()); ++k) {
    const Step& st = m.steps()[std::size_t(k)];
    if (st.kind == kind && st.good != nullptr && st.good->item == item) return k;
  }
  ADD_FAILURE() << "no such step";
  return -1;
}

TEST(Rules, FromEveryReachableStateTheFinalPageCanStillBeReached) {
  const Search& s = search();
  std::cout << "[ rules    ] searched " << s.size() << " states and " << s.moves()
            << " moves; a shortest game takes " << s.toWin(0) << " moves\n";
  RecordProperty("states", s.size());
  RecordProperty("moves", std::to_string(s.moves()));
  ASSERT_TRUE(s.winnable(0));
  int stuck = 0;
  for (int id = 0; id < s.size(); ++id) {
    if (s.winnable(id)) continue;
    if (++stuck <= 3) ADD_FAILURE() << "no way to the win from: " << describe(model(), s.state(id));
  }
  EXPECT_EQ(stuck, 0);
}

TEST(Rules, NoReachableStateHoldsMoreThanTenItems) {
  const Search& s = search();
  int most = 0, at = 0;
  for (int id = 0; id < s.size(); ++id) {
    if (s.state(id).held() > most) {
      most = s.state(id).held();
      at = id;
    }
  }
  std::cout << "[ rules    ] at most " << most
            << " items held at once, as in: " << describe(model(), s.state(at)) << "\n";
  RecordProperty("most_items_held", most);
  EXPECT_LE(most, 10) << describe(model(), s.state(at));
}

// The goods cost every coin there is, so none can be left behind.
TEST(Rules, EveryWinSpendsAllSixtySevenCoins) {
  const Search& s = search();
  int coins = 0, prices = 0;
  for (const Heap& h : model().heaps()) coins += int(h.coins.size());
  for (const Good& g : goods()) prices += g.price;
  EXPECT_EQ(coins, MyVar::kCoins);
  EXPECT_EQ(prices, MyVar::kCoins);
  int wins = 0;
  for (int id = 0; id < s.size(); ++id) {
    const State& st = s.state(id);
    ASSERT_GE(st.coins, 0) << describe(model(), st);
    if (!model().won(st)) continue;
    ++wins;
    EXPECT_EQ(model().collected(st), MyVar::kCoins) << describe(model(), st);
    EXPECT_EQ(st.coins, 0) << describe(model(), st);
  }
  EXPECT_GT(wins, 0);
}

// At most 53 coins can be had before the hammer is used: enough for the
// hammer, but not once the bow is bought first (53 - 35 < 22). Selling the
// bow back is the way out: without it, exactly those games are stuck.
TEST(Rules, TheHammerCanAlwaysBeAffordedBeforeItsSpotIsNeeded) {
  const Search& s = search();
  const Good& hammer = good(Item::Hammer);
  const Good& bow = good(Item::Bow);
  int most = 0;
  for (int id = 0; id < s.size(); ++id) {
    if (!model().has(s.state(id), hammer.used)) most = std::max(most, model().collected(s.state(id)));
  }
  std::cout << "[ rules    ] at most " << most << " coins before the hammer is used\n";
  EXPECT_EQ(most, 53);
  EXPECT_GE(most, hammer.price);
  EXPECT_LT(most - bow.price, hammer.price);

  const Model noSale(Without{.saleBack = true});
  const Search without(noSale);
  int stuck = 0;
  for (int id = 0; id < without.size(); ++id) {
    if (without.winnable(id)) continue;
    ++stuck;
    const State& st = without.state(id);
    ASSERT_TRUE(noSale.has(st, bow.taken()) && !noSale.has(st, hammer.used) &&
                !noSale.has(st, hammer.taken()))
        << describe(noSale, st);
  }
  EXPECT_GT(stuck, 0) << "buying the bow first should need the sale back";
}

// The next steps a hint can name: the hammer before the bow, when the shop
// takes nothing back and both are affordable.
TEST(Rules, TheStepsThatStillLeadToTheWinLeaveOutAWrongPurchase) {
  const Model noSale(Without{.saleBack = true});
  const Search without(noSale);
  const Good& hammer = good(Item::Hammer);
  const Good& bow = good(Item::Bow);
  int found = -1;
  for (int id = 0; id < without.size() && found < 0; ++id) {
    const State& st = without.state(id);
    if (st.coins >= bow.price && !noSale.has(st, hammer.taken()) && !noSale.has(st, bow.taken())) found = id;
  }
  ASSERT_GE(found, 0);
  const State& st = without.state(found);
  std::vector<int> open;
  noSale.open(st, open);
  const int buyHammer = stepOf(noSale, Kind::Buy, Item::Hammer),
            buyBow = stepOf(noSale, Kind::Buy, Item::Bow);
  ASSERT_TRUE(contains(open, buyHammer) && contains(open, buyBow)) << describe(noSale, st);
  const std::vector<int> leading = without.leading(st);
  EXPECT_TRUE(contains(leading, buyHammer)) << describe(noSale, st);
  EXPECT_FALSE(contains(leading, buyBow)) << describe(noSale, st);
  EXPECT_FALSE(contains(without.shortest(st), buyBow));
}

// Following a shortest step from each state, from a new game, wins in as
// many moves as the search says. Free steps count no move: they are made
// at once after each step.
TEST(Rules, AShortestStepFromEveryStateOnTheWayBringsTheWinOneMoveNearer) {
  const Model& m = model();
  const Search& s = search();
  ASSERT_FALSE(s.shortest(m.start()).empty());
  State st = m.settled(m.start(), Settle::Finds);
  int moves = 0;
  while (!m.won(st) && moves <= s.toWin(0)) {
    const int before = s.toWin(s.find(st));
    const std::vector<int> next = s.shortest(st);
    ASSERT_FALSE(next.empty()) << describe(m, st);
    for (int k : next) ASSERT_TRUE(contains(s.leading(st), k)) << m.steps()[std::size_t(k)].name();
    st = m.settled(m.after(st, next.back()), Settle::Finds);
    ASSERT_EQ(s.toWin(s.find(st)), before - 1) << m.steps()[std::size_t(next.back())].name();
    ++moves;
  }
  EXPECT_TRUE(m.won(st));
  EXPECT_EQ(moves, s.toWin(0));
  // A shortest game names each step once it is made, free ones included.
  const std::vector<int> game = s.shortestGame();
  State replay = m.start();
  for (int k : game) {
    std::vector<int> open;
    m.open(replay, open);
    ASSERT_TRUE(contains(open, k)) << m.steps()[std::size_t(k)].name();
    replay = m.after(replay, k);
  }
  EXPECT_TRUE(m.won(replay));
}

// Making the free steps at once loses nothing: wherever one is open, it
// stays open after any other step, closes none, and the two steps give the
// same state in either order. Checked on every state one step past a
// sample of the searched ones, for both ways of settling.
TEST(Rules, FreeStepsStayOpenCloseNothingAndCommute) {
  const Model& m = model();
  const Search& s = search();
  std::vector<Move> moves;
  std::vector<int> open, afterX, afterY;
  long checked = 0;
  int faults = 0;
  auto check = [&](const State& u) {
    m.open(u, open);
    for (int x : open) {
      if (!m.free(x, Settle::AllButTheShop)) continue;
      const State ux = m.after(u, x);
      m.open(ux, afterX);
      for (int y : open) {
        if (y == x) continue;
        const State uy = m.after(u, y);
        m.open(uy, afterY);
        const bool ok = contains(afterY, x) && contains(afterX, y) && m.after(ux, y) == m.after(uy, x);
        ++checked;
        if (!ok && ++faults <= 3)
          ADD_FAILURE() << m.steps()[std::size_t(x)].name() << " and " << m.steps()[std::size_t(y)].name()
                        << " do not commute from " << describe(m, u);
      }
    }
  };
  check(m.start());
  for (int id = 0; id < s.size(); id += 211) {
    m.expand(s.state(id), moves);
    for (const Move& mv : moves) check(mv.to);
  }
  EXPECT_GT(checked, 10000);
  EXPECT_EQ(faults, 0);
}

// --- every lock and every hotspot is needed -------------------------------------------

TEST(Rules, TheWholeModelWins) {
  EXPECT_TRUE(winReachable(model()));
}

struct Part {
  const Lock* lock = nullptr;
  const Hotspot* hotspot = nullptr;
  std::string name;
};

void PrintTo(const Part& p, std::ostream* os) {
  *os << p.name;
}

std::vector<Part> locks() {
  std::vector<Part> out;
  for (const Room* r : rooms()) {
    for (const CloseUp& c : r->closeUps)
      if (c.lock) out.push_back({.lock = &*c.lock, .name = c.lock->cls});
  }
  return out;
}

std::vector<Part> hotspots() {
  std::vector<Part> out;
  auto add = [&](const Hotspot& h) { out.push_back({.hotspot = &h, .name = h.cls}); };
  for (const Room* r : rooms()) {
    for (const Hotspot& h : r->hotspots) add(h);
    for (const CloseUp& c : r->closeUps)
      if (c.hotspot) add(*c.hotspot);
  }
  for (const Hotspot& h : pageHotspots()) add(h);
  return out;
}

class Needed : public ::testing::TestWithParam<Part> {};

TEST_P(Needed, WithoutItTheWinCannotBeReached) {
  const Part& p = GetParam();
  EXPECT_FALSE(winReachable(Model(Without{.lock = p.lock, .hotspot = p.hotspot})));
}

std::string partName(const ::testing::TestParamInfo<Part>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(EveryLock, Needed, ::testing::ValuesIn(locks()), partName);
INSTANTIATE_TEST_SUITE_P(EveryHotspot, Needed, ::testing::ValuesIn(hotspots()), partName);

TEST(Rules, ElevenLocksAndEveryHotspotAreTried) {
  EXPECT_EQ(locks().size(), 11u);
  EXPECT_EQ(hotspots().size(), 15u);
}

// --- the game as played ------------------------------------------------------------------

using testing_game::Session;

// A few moves of a real game, by taps: each state it passes through is one
// the search reached, and the win can still be reached from it.
TEST(Rules, AGamePlayedByTapsStaysOnTheSearchedStates) {
  const Model& m = model();
  const Search& s = search();
  Session game;
  game.toRoom1();
  game.run("wait 5200");
  auto here = [&] { return m.fromGame(game.root().myVar, game.root().array); };
  const int fresh = s.find(here());
  ASSERT_GE(fresh, 0) << describe(m, here());
  EXPECT_EQ(fresh, 0);

  game.run("tap view_a.coin1.pt1\nwait 1600");  // one coin of two: the other is as good as taken
  EXPECT_EQ(s.find(here()), 0);
  game.run("tap Left_btn\nwait 600\ntap Left_btn\nwait 600\npress view_c.sk\nrelease\nwait 1300");
  ASSERT_TRUE(here().holds(Item::Newspaper));
  game.run("tap pannals.content.md4\ntap inerwind.page\ntap inerwind.cls");
  ASSERT_TRUE(game.root().myVar.shapes_seen);
  const int read = s.find(here());
  ASSERT_GE(read, 0) << describe(m, here());
  EXPECT_TRUE(s.winnable(read));
  EXPECT_EQ(s.toWin(read), s.toWin(0) - 2);  // the newspaper taken and read
}

}  // namespace
}  // namespace game::rules
