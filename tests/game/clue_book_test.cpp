// The clue book: opening, paging between the sheets, closing, and clue
// sheets leaving it.
#include "session.hpp"

#include <cstdlib>

#include "../platform/temp_dir.hpp"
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

// The second sheet gives its angles only to the pencil: before the rubbing
// its pressed marks are a blur that no one can read the code from (a code
// read there would be dialled before its clue counts, and the lock would
// stay shut); after it they stand out sharp. Counted as sharp edges across
// the band of the marks in a screenshot.
TEST(ClueBook, SecondSheetShowsItsAnglesOnlyOnceRubbed) {
  testing_platform::TempDir dir;
  Session s;
  inRoom(s);
  holdClues(s, {3});
  s.root().subtakeInv(14);  // the pencil
  s.run("wait 1300\ntap cbook");
  const json page = s.probe("cred.pp")["bounds"];
  auto sharpEdges = [&](const std::string& name) {
    const std::string png = (dir.path() / name).string();
    s.run("shot " + png);
    SDL_Surface* shot = testing_platform::loadRgba(png);
    if (shot == nullptr) return -1;
    auto light = [shot](int x, int y) {
      const uint32_t p = testing_platform::pngPixel(shot, x, y);
      return int(p >> 24) + int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF);
    };
    // The marks' band across the sheet's middle, in the shot's 2x pixels.
    const int cx = int(2 * (float(page[0]) + float(page[2]) / 2)),
              cy = int(2 * (float(page[1]) + float(page[3]) / 2));
    int edges = 0;
    for (int y = cy - 70; y < cy + 70; ++y)
      for (int x = cx - 240; x < cx + 240; ++x) edges += std::abs(light(x, y) - light(x + 4, y)) > 72;
    SDL_FreeSurface(shot);
    return edges;
  };
  const int pressed = sharpEdges("pressed.png");
  s.run("tap pannals.content.md14\ntap cred.pp.pencil_spot.w1\nwait 1100");
  ASSERT_TRUE(s.dump()["MyVar"]["Clue2_saw"]);
  const int rubbed = sharpEdges("rubbed.png");
  EXPECT_LT(pressed, 200) << "the pressed sheet shows its marks";
  EXPECT_GT(rubbed, 20000) << "the rubbing does not bring the marks out";
}

}  // namespace
}  // namespace testing_game
