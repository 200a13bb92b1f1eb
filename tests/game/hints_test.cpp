// Hints in the watch-video panel, asked by taps the way a stuck player asks
// them: along the whole game, each names a step that is open and still leads
// to the win, in three levels that come one a tap, and asking changes
// nothing of the game.
#include "game/rules/hints.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/puzzles/lock_answers.hpp"
#include "session.hpp"

namespace game::rules {
namespace {

using testing_game::json;
using testing_game::Session;

bool contains(const std::vector<int>& steps, int step) {
  return std::find(steps.begin(), steps.end(), step) != steps.end();
}

// The game as the dump shows it, without what passes by itself (the time,
// the sounds heard since the last dump).
json still(json d) {
  d.erase("t");
  d.erase("sounds");
  return d;
}

const char* const kRooms[] = {"main", "f1", "f2", "f3"};

bool inARoom(Session& s) {
  const std::string label = s.dump()["label"];
  return std::find(std::begin(kRooms), std::end(kRooms), label) != std::end(kRooms);
}

std::string body(Session& s) {
  return s.probe("watch_vid.body_txt")["text"];
}

std::string lower(std::string t) {
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return t;
}

// What one hint asked by taps showed, and the step it named.
struct Asked {
  Hint hint;
  std::array<std::string, 3> shown;
};

// Opens the panel with the walkthrough button, taps the hint button three
// times reading the text after each, and closes the panel with no. False
// when the button cannot be tapped now (covered, or input locked).
bool ask(Session& s, Asked& out) {
  if (s.code("tap walk_btn") >= 0 || !s.root().myVar.Hint_clicked) return false;
  EXPECT_EQ(s.root().links.hintLevel(), 0);
  for (int level = 1; level <= 3; ++level) {
    s.run("tap watch_vid.hint_Btn");
    EXPECT_EQ(s.root().links.hintLevel(), level);
    out.shown[std::size_t(level - 1)] = body(s);
  }
  s.run("tap watch_vid.hint_Btn");  // no fourth level
  EXPECT_EQ(s.root().links.hintLevel(), 3);
  EXPECT_EQ(body(s), out.shown[2]);
  out.hint = s.root().links.hint();
  s.run("tap watch_vid.vidNo_Btn");
  return true;
}

// Checks a hint against the search, for the game as it stood when asked.
void checkHint(const Search& search, const MyVar& v, const std::vector<int>& shelf, const Asked& a,
               const std::string& where) {
  const Model& m = search.model();
  const Hint& h = a.hint;
  for (int level = 0; level < 3; ++level) {
    EXPECT_EQ(a.shown[std::size_t(level)], h.levels[std::size_t(level)]) << where;
    EXPECT_FALSE(a.shown[std::size_t(level)].empty()) << where;
  }
  if (h.heap >= 0) {
    // The rest of a heap taken in part: some coins of it taken, some not.
    int taken = 0, left = 0;
    for (const Coin* c : m.heaps()[std::size_t(h.heap)].coins) (c->taken(v) ? taken : left)++;
    EXPECT_GT(taken, 0) << where;
    EXPECT_GT(left, 0) << where;
    return;
  }
  ASSERT_GE(h.step, 0) << where << ": " << a.shown[0];
  const State s = m.fromGame(v, shelf);
  const Step& st = m.steps()[std::size_t(h.step)];
  std::vector<int> open;
  m.open(s, open);
  // Neither done already nor out of reach: a step the player can make now.
  EXPECT_TRUE(contains(open, h.step)) << where << ": " << st.name();
  EXPECT_TRUE(contains(search.leading(s), h.step)) << where << ": " << st.name();
  // A step that costs a move is on a shortest way out.
  if (!m.free(h.step, Settle::Finds)) {
    EXPECT_TRUE(contains(search.shortest(s), h.step)) << where << ": " << st.name();
  }
  // Told in the player's words: the room, the item.
  if (st.room != nullptr) {
    EXPECT_NE(a.shown[0].find(st.room->name), std::string::npos) << a.shown[0];
  }
  Item named = Item::None;
  if (st.kind == Kind::Use) named = st.use->needs;
  if (st.kind == Kind::Take) named = st.reward->item;
  if (st.kind == Kind::Buy || st.kind == Kind::SellBack) named = st.good->item;
  if (named != Item::None) {
    EXPECT_NE(lower(a.shown[1]).find(lower(itemInfo(named).caption)), std::string::npos) << a.shown[1];
  }
  if (st.kind == Kind::Open) {
    const LockAnswer* answer = lockAnswer(*st.lock);
    ASSERT_NE(answer, nullptr) << st.name();
    EXPECT_NE(a.shown[1].find(answer->clue), std::string::npos) << a.shown[1];
    EXPECT_NE(a.shown[2].find(answer->answer), std::string::npos) << a.shown[2];
    EXPECT_NE(a.shown[2].find(dialTaps(*st.lock)), std::string::npos) << a.shown[2];
  }
}

std::vector<std::string> lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The whole game by taps, a hint asked at every line where the walkthrough
// button answers. Asking stops the clock until no, so the lines that check
// the clock's own seconds are left out, and the pictures are not drawn.
TEST(Hints, AlongTheWholeGameEachNamesAnOpenStepOnAWayToTheWinAndChangesNothing) {
  const Search& search = hintSearchReady();
  const std::vector<std::string> script =
      lines(std::string(TRELVANE_SOURCE_DIR) + "/tests/scenarios/whole_game.scn");
  ASSERT_GT(script.size(), 500u);
  const std::regex clockCheck(R"(^expect root\.(timerunss|min|sec|score) )");
  Session s;
  int asked = 0, locks = 0;
  std::set<int> named;
  bool pressed = false;
  for (std::size_t n = 0; n < script.size(); ++n) {
    const std::string& line = script[n];
    if (line.rfind("shot ", 0) == 0 || std::regex_search(line, clockCheck)) continue;
    s.run(line);
    if (line.rfind("press ", 0) == 0) pressed = true;
    if (line == "release") pressed = false;
    if (pressed || line.empty() || line[0] == '#' || !inARoom(s) || s.dump()["locked"] == true) continue;

    const json before = still(s.dump());
    Asked a;
    if (!ask(s, a)) continue;
    ++asked;
    const std::string where = "after line " + std::to_string(n + 1) + " '" + line + "'";
    // Asking, even for an answer, solved nothing and set nothing.
    ASSERT_EQ(still(s.dump()), before) << where;
    checkHint(search, s.root().myVar, s.root().array, a, where);
    if (a.hint.step >= 0) {
      named.insert(a.hint.step);
      if (search.model().steps()[std::size_t(a.hint.step)].kind == Kind::Open) ++locks;
    }
    if (HasFailure()) break;
  }
  std::cout << "[ hints    ] " << asked << " hints asked along the whole game, " << named.size()
            << " different steps named, " << locks << " of them a lock's answer\n";
  EXPECT_GT(asked, 200);
  EXPECT_GT(named.size(), 60u);
  EXPECT_GT(locks, 0);
  EXPECT_EQ(s.dump()["label"], "finalpages");
  for (const std::string& l : s.host().device().log().lines()) EXPECT_NE(l.rfind("hints: ", 0), 0u) << l;
}

TEST(Hints, TheLevelsComeOneATapAndTheNextTapIsNamedOnTheButton) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\ntap walk_btn");
  auto label = [&] { return s.probe("watch_vid.hint_Btn.label")["text"].get<std::string>(); };
  auto title = [&] { return s.probe("watch_vid.title_txt")["text"].get<std::string>(); };
  const std::string question = body(s);
  EXPECT_EQ(title(), "Stuck in the house?");
  EXPECT_EQ(label(), "Hint");
  std::vector<std::string> seen;
  const std::vector<std::string> titles = {"Hint: where to look", "Hint: what to do", "Hint: the answer"};
  const std::vector<std::string> labels = {"More", "Answer", "Answer"};
  for (int level = 0; level < 3; ++level) {
    s.run("tap watch_vid.hint_Btn");
    EXPECT_EQ(title(), titles[std::size_t(level)]);
    EXPECT_EQ(label(), labels[std::size_t(level)]);
    seen.push_back(body(s));
    EXPECT_NE(seen.back(), question);
  }
  EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 3u) << "three different levels";
  EXPECT_LT(s.probe("watch_vid.hint_Btn")["alpha"].get<double>(), 1.0) << "the answer is the last";
  // Closed and opened again: the question first, the hints from the start.
  s.run("tap watch_vid.vidNo_Btn\nwait 500\ntap walk_btn");
  EXPECT_EQ(body(s), question);
  EXPECT_EQ(label(), "Hint");
  s.run("tap watch_vid.hint_Btn");
  EXPECT_EQ(body(s), seen[0]);
}

TEST(Hints, ThePanelHoldsTheClockAndTheMusicWhileHintsAreRead) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\ntap walk_btn");
  const int at = s.dump()["root"]["timerunss"];
  for (int level = 0; level < 3; ++level) {
    s.run("tap watch_vid.hint_Btn\nwait 4000");
    EXPECT_EQ(s.dump()["root"]["timerunss"], at);
    EXPECT_EQ(s.dump()["music"], false);
    EXPECT_TRUE(s.root().myVar.Hint_clicked);
  }
  s.run("tap watch_vid.vidNo_Btn\nwait 1000");
  EXPECT_EQ(s.dump()["root"]["timerunss"], at + 1);
  EXPECT_EQ(s.dump()["music"], true);
}

// Yes and no answer as they always did, hints asked or not.
TEST(Hints, YesStillOpensTheVideoAndNoStillCloses) {
  Session s;
  s.toRoom1();
  s.run("advert none\nwait 5200\ntap walk_btn\ntap watch_vid.hint_Btn\ntap watch_vid.hint_Btn");
  s.run("tap watch_vid.vid_Btn");
  EXPECT_EQ(s.dump()["browser"].size(), 1u);
  EXPECT_TRUE(s.probe("watch_vid")["visible"].get<bool>());
  EXPECT_EQ(s.root().links.hintLevel(), 2) << "the hint stays on screen";
  s.run("tap watch_vid.vidNo_Btn");
  EXPECT_FALSE(s.probe("watch_vid")["visible"].get<bool>());
  EXPECT_FALSE(s.root().myVar.Hint_clicked);
}

// A game put together by hand (a test aid, an edited save) may stand where
// play never leads; the hint is still a step that can be made there.
TEST(Hints, AGameOutsideTheSearchStillGetsAStepItCanMake) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\nset MyVar.hammer_hit true\nset MyVar.kjjs_used true");
  const Model& m = hintSearchReady().model();
  const State st = m.fromGame(s.root().myVar, s.root().array);
  ASSERT_LT(hintSearchReady().find(st), 0) << "the state should be one play cannot reach";
  Asked a;
  ASSERT_TRUE(ask(s, a));
  ASSERT_GE(a.hint.step, 0) << a.shown[0];
  std::vector<int> open;
  m.open(st, open);
  EXPECT_TRUE(contains(open, a.hint.step)) << m.steps()[std::size_t(a.hint.step)].name();
  const auto& log = s.host().device().log().lines();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind("hints: ", 0) == 0;
  })) << "a calm line says why the hint is a plain one";
}

// The panel walks the search on between frames while it is open, and only
// then, so that the first hint is there at once.
TEST(Hints, ThePanelWalksTheSearchBetweenFramesWhileItIsOpen) {
  if (hintSearch().ready()) GTEST_SKIP() << "an earlier test of this process made the search";
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  EXPECT_EQ(hintSearch().size(), 1) << "nothing is searched before a player asks";
  s.run("tap walk_btn\nwait 1000");
  const int walked = hintSearch().size();
  EXPECT_GT(walked, 1);
  s.run("tap watch_vid.vidNo_Btn\nwait 5000");
  EXPECT_EQ(hintSearch().size(), walked) << "closed, the panel searches no more";
  s.run("tap walk_btn\nwait 30000");
  EXPECT_TRUE(hintSearch().ready());
  s.run("tap watch_vid.hint_Btn");
  EXPECT_EQ(s.root().links.hintLevel(), 1);
}

// Walked a slice at a time, as the panel walks it between frames, the
// search finds what a walk at once finds, and answers nothing before.
TEST(Hints, TheSearchWalkedInSlicesIsTheSearchWalkedAtOnce) {
  const Model m;
  const Search whole(m);
  Search sliced(m, Settle::Finds, Search::Deferred{});
  int slices = 0;
  while (!sliced.walk(777)) {
    ++slices;
    ASSERT_FALSE(sliced.ready());
    EXPECT_TRUE(sliced.leading(m.start()).empty());
  }
  EXPECT_GT(slices, 100);
  ASSERT_EQ(sliced.size(), whole.size());
  EXPECT_EQ(sliced.moves(), whole.moves());
  int differ = 0;
  for (int id = 0; id < whole.size(); ++id)
    differ += sliced.state(id) == whole.state(id) && sliced.toWin(id) == whole.toWin(id) ? 0 : 1;
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(sliced.shortestGame(), whole.shortestGame());
}

// The puzzles page shows each lock's clue and answer exactly as the hints
// tell them, and its table of codes is the locks' own.
TEST(LockAnswers, ThePuzzlesPageShowsEveryRowAsTheHintsTellIt) {
  std::ifstream in(std::string(TRELVANE_SOURCE_DIR) + "/docs/puzzles.md");
  ASSERT_TRUE(in) << "docs/puzzles.md";
  std::map<std::string, std::vector<std::string>> answers, codes;
  std::string section;
  const std::regex cell(R"(\s*\|\s*)");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) section = line;
    if (line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    const std::string inner = line.substr(2, line.size() - 4);  // "| a | b |" -> "a | b"
    std::sregex_token_iterator it(inner.begin(), inner.end(), cell, -1), end;
    for (; it != end; ++it) cells.push_back(*it);
    const std::string key = cells[0].substr(1, cells[0].find('`', 1) - 1);
    if (section.find("hint") != std::string::npos) answers[key] = cells;
    if (section.find("eleven locks") != std::string::npos) codes[key] = cells;
  }
  ASSERT_EQ(lockAnswers().size(), 11u);
  ASSERT_EQ(answers.size(), 11u);
  for (const LockAnswer& a : lockAnswers()) {
    ASSERT_TRUE(answers.count(a.key)) << a.key;
    EXPECT_EQ(answers[a.key][1], a.clue) << a.key;
    EXPECT_EQ(answers[a.key][2], a.answer) << a.key;
    // The lock it is for, and the code the page gives it.
    const Lock* lock = nullptr;
    for (const Room* r : rooms())
      for (const CloseUp& c : r->closeUps)
        if (c.lock && c.lock->used == a.used) lock = &*c.lock;
    ASSERT_NE(lock, nullptr) << a.key;
    EXPECT_EQ(lockAnswer(*lock), &a);
    ASSERT_TRUE(codes.count(a.key)) << a.key;
    std::string code;
    for (int p : lock->code) code += (code.empty() ? "" : " ") + std::to_string(p);
    EXPECT_EQ(codes[a.key][2], code) << a.key;
  }
}

}  // namespace
}  // namespace game::rules
