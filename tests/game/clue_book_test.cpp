// The clue book: opening, paging between the sheets, closing, and clue
// sheets leaving it.
#include "session.hpp"

#include "game/state/my_var.hpp"

namespace testing_game {
namespace {

using game::MyVar;

void holdClues(Session& s, std::initializer_list<int> newestFirst) {
  MyVar& v = s.root().myVar;
  v.clueArr.clear();
  for (int id : newestFirst) v.clueArr.emplace_back(int32_t(id));
  v.clueArr.emplace_back("");
  v.CbookCount = int32_t(newestFirst.size());
}

void inRoom(Session& s) {
  s.toRoom1();
  s.run("wait 5200");
}

TEST(ClueBook, WithNoClueThePressOnlyClearsTheSelection) {
  Session s;
  inRoom(s);
  s.root().subtakeInv(1);
  s.run("wait 1300\ntap pannals.content.md1\ntap cbook");
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_EQ(s.probe("cred")["frame"], 1);
  EXPECT_EQ(s.probe("cbook")["frame"], 1);
}

TEST(ClueBook, OneClueOpensOnItsSheetWithoutPagingAndMarksItRead) {
  Session s;
  inRoom(s);
  holdClues(s, {2});
  s.run("tap cbook");
  EXPECT_EQ(s.probe("cbook")["frame"], 3);
  EXPECT_EQ(s.probe("cred")["frame"], 2);
  EXPECT_EQ(s.probe("cred.pp")["frame"], 2);
  EXPECT_FALSE(s.probe("cred.w1")["visible"]);
  EXPECT_FALSE(s.probe("cred.w2")["visible"]);
  EXPECT_TRUE(s.dump()["MyVar"]["Clue1_saw"]);
  s.run("tap cred.cls");
  EXPECT_EQ(s.probe("cred")["frame"], 1);
  EXPECT_EQ(s.probe("cbook")["frame"], 1);  // plain again though a clue is held
}

TEST(ClueBook, TwoCluesPageBetweenNewestAndOlder) {
  Session s;
  inRoom(s);
  holdClues(s, {3, 2});
  s.run("tap cbook");
  EXPECT_EQ(s.probe("cred.pp")["frame"], 3);
  EXPECT_TRUE(s.probe("cred.w1")["visible"]);
  s.run("tap cred.w2");
  EXPECT_EQ(s.probe("cred.pp")["frame"], 2);
  s.run("tap cred.w2");
  EXPECT_EQ(s.probe("cred.pp")["frame"], 2);
  s.run("tap cred.w1");
  EXPECT_EQ(s.probe("cred.pp")["frame"], 3);
  s.run("tap cred.w1");
  EXPECT_EQ(s.probe("cred.pp")["frame"], 3);
}

TEST(ClueBook, SolvedSheetLeavesTheBook) {
  Session s;
  inRoom(s);
  holdClues(s, {3, 2});
  s.root().paperSpliceFun1(2);
  json d = s.dump();
  EXPECT_EQ(d["MyVar"]["clueArr"], json::array({3, ""}));
  EXPECT_EQ(d["MyVar"]["CbookCount"], 1);
  s.root().paperSpliceFun1(2);  // not held: nothing changes
  EXPECT_EQ(s.dump()["MyVar"]["CbookCount"], 1);
  s.run("tap cbook");
  EXPECT_EQ(s.probe("cred.pp")["frame"], 3);
  EXPECT_FALSE(s.probe("cred.w2")["visible"]);
}

// The button looks inactive exactly while a press on it opens nothing: with
// no clue held; from the first clue's flight on it looks ready, also closed.
TEST(ClueBook, ButtonLooksInactiveOnlyWhileNoClueIsHeld) {
  Session s;
  inRoom(s);
  EXPECT_LT(float(s.probe("cbook")["alpha"]), 0.6f);
  holdClues(s, {2});  // what the pickup does before the sheet flies
  s.root().CtakenFun();
  s.run("wait 3500");
  EXPECT_EQ(s.probe("cbook")["frame"], 2);
  EXPECT_EQ(s.probe("cbook")["alpha"], 1);
  s.run("tap cbook\ntap cred.cls");
  EXPECT_EQ(s.probe("cbook")["frame"], 1);
  EXPECT_EQ(s.probe("cbook")["alpha"], 1);
  s.run("tap Left_btn\nwait 600");
  EXPECT_EQ(s.probe("cbook")["alpha"], 1);
  s.root().paperSpliceFun1(2);  // its lock opened
  EXPECT_LT(float(s.probe("cbook")["alpha"]), 0.6f);
}

}  // namespace
}  // namespace testing_game
