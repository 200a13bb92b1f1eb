// The inventory strip: takes, selection, the newspaper, scrolling, and room
// for an eleventh item.
#include "session.hpp"

#include "game/state/my_var.hpp"

namespace testing_game {
namespace {

using game::MyVar;

void enterKitchen(Session& s) {
  s.toRoom1();
  s.run("wait 5200\ntap Left_btn\nwait 600\ntap Left_btn\nwait 600");
}

// Items taken the way a pickup hands them over, each left to pop in.
void take(Session& s, std::initializer_list<int> ids) {
  for (int id : ids) {
    s.root().subtakeInv(id);
    s.run("wait 1300");
  }
}

TEST(Inventory, NewspaperFliesInFromTheKitchenAndPopsIntoSlotZero) {
  Session s;
  enterKitchen(s);
  json sk = s.probe("view_c.sk");
  ASSERT_TRUE(sk["visible"]);
  s.dump();  // what was heard on the way here
  s.run("press view_c.sk");
  json d = s.dump();
  EXPECT_TRUE(d["MyVar"]["newspaper_taken"]);
  EXPECT_EQ(d["root"]["array"], json::array({4}));
  EXPECT_EQ(d["store"]["array"], json::array({4}));
  EXPECT_EQ(d["sounds"], json::array({"object"}));
  EXPECT_TRUE(d["locked"]);
  json marker = s.probe("called1");
  EXPECT_NEAR(float(marker["x"]), float(sk["x"]), 1.0f);
  s.run("release\nwait 100");
  EXPECT_GT(s.game().stage().root()->children().size(), 0u);
  s.run("wait 350");
  EXPECT_EQ(s.probe("called1")["x"], 1000);
  EXPECT_TRUE(s.dump()["locked"]);  // popping in
  s.run("wait 900");
  EXPECT_FALSE(s.dump()["locked"]);
  json item = s.probe("pannals.content.md4");
  json slot = s.probe("pannals.content.nn0");
  EXPECT_EQ(item["x"], slot["x"]);
  EXPECT_EQ(item["y"], slot["y"]);
  EXPECT_EQ(item["scaleX"], 1);
  EXPECT_EQ(item["rotation"], 0);
  EXPECT_FALSE(s.probe("view_c.sk")["visible"]);
}

TEST(Inventory, SelectingMovesTheHighlightAndPressingAgainDeselects) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  take(s, {1, 5});  // the knife is newest, in slot 0
  s.dump();
  s.run("tap pannals.content.md1");
  json d = s.dump();
  EXPECT_EQ(s.probe("called3")["frame"], 1);
  EXPECT_EQ(s.probe("ntxt")["frame"], 1);
  EXPECT_EQ(s.probe("pannals.content.md1")["frame"], 2);
  EXPECT_EQ(s.probe("pannals.content.nn1")["frame"], 2);
  EXPECT_EQ(d["sounds"], json::array({"Button"}));
  s.run("tap pannals.content.md5");
  EXPECT_EQ(s.probe("called3")["frame"], 5);
  EXPECT_EQ(s.probe("pannals.content.md1")["frame"], 1);
  EXPECT_EQ(s.probe("pannals.content.nn1")["frame"], 1);
  EXPECT_EQ(s.probe("pannals.content.nn0")["frame"], 2);
  s.run("tap pannals.content.md5");
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_EQ(s.probe("ntxt")["label"], "end");
  EXPECT_EQ(s.probe("pannals.content.nn0")["frame"], 1);
}

TEST(Inventory, TakeOrRoomChangeLeavesNothingSelected) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  take(s, {1});
  s.run("tap pannals.content.md1");
  take(s, {5});
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  s.run("tap pannals.content.md1\ntap Left_btn\nwait 600");
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_EQ(s.probe("pannals.content.md1")["frame"], 1);
}

TEST(Inventory, NewspaperOpensItsViewAndIsNeverLeftSelected) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  take(s, {4});
  s.run("tap pannals.content.md4");
  EXPECT_EQ(s.probe("inerwind")["frame"], 2);
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_EQ(s.probe("ntxt")["frame"], 4);
  EXPECT_EQ(s.probe("pannals.content.md4")["frame"], 1);
  s.run("tap inerwind.cls");
  EXPECT_EQ(s.probe("inerwind")["frame"], 1);
}

// A close-up that shows beside the open newspaper opens alone: the paper is
// put away, not left lying over the zoomed close-up.
TEST(Inventory, CloseUpOpenedBesideTheNewspaperPutsThePaperAway) {
  Session s;
  enterKitchen(s);
  take(s, {4});
  s.run("tap pannals.content.md4");
  ASSERT_EQ(s.probe("inerwind")["frame"], 2);
  // The bread bin's right edge, which the page leaves in sight.
  const json bin = s.probe("view_c.m2")["bounds"];
  const json page = s.probe("inerwind.page")["bounds"];
  const float x = (float(page[0]) + float(page[2]) + float(bin[0]) + float(bin[2])) / 2;
  const float y = float(bin[1]) + float(bin[3]) / 2;
  ASSERT_GT(x, float(page[0]) + float(page[2]));
  s.run("tapxy " + std::to_string(x) + " " + std::to_string(y) + "\nwait 800");
  EXPECT_EQ(s.dump()["MyVar"]["TopCount"], 2);
  EXPECT_EQ(s.probe("view_c.m2")["frame"], 2);
  EXPECT_EQ(s.probe("inerwind")["frame"], 1);
}

TEST(Inventory, ScrollArrowsMoveTheStripBetweenItsTwoViews) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  take(s, {1});
  s.run("tap pannals.content.md1\ntap pannals.mov_dwn");
  EXPECT_EQ(s.probe("called3")["label"], "empty");  // every press clears the selection
  EXPECT_FALSE(s.dump()["locked"]);                 // nothing to scroll back to
  s.run("tap pannals.mov_up1\nwait 1000");
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait 1100");
  EXPECT_EQ(s.probe("pannals.content")["x"], -321);
  EXPECT_FALSE(s.dump()["locked"]);
  s.run("tap pannals.mov_up1");
  EXPECT_FALSE(s.dump()["locked"]);  // no third view with one item
  take(s, {5});                      // a take scrolls back to the first slots
  EXPECT_EQ(s.probe("pannals.content")["x"], 0);
}

TEST(Inventory, TenthTakeMovesTheOldestItemToTheLastSlot) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  take(s, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11});
  EXPECT_EQ(s.probe("pannals.content.md1")["x"], s.probe("pannals.content.nn9")["x"]);
  EXPECT_EQ(s.probe("pannals.content.md11")["x"], s.probe("pannals.content.nn0")["x"]);
}

// The rooms and the shop can hand over eleven items at once: the eleventh
// stands in a third view of the strip, and can be selected there.
TEST(Inventory, EleventhItemIsShownInAThirdViewAndCanBeUsed) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  s.root().myVar.arrowCount = 2;  // bought, so the arrows stay held
  take(s, {1, 2, 3, 10, 11, 7, 14, 15, 17, 18, 19});
  ASSERT_EQ(s.dump()["root"]["array"].size(), 11u);
  s.run("tap pannals.mov_up1\nwait 2100\ntap pannals.mov_up1\nwait 2100");
  EXPECT_EQ(s.probe("pannals.content")["x"], -642);
  json b = s.probe("pannals.content.md1")["bounds"];
  EXPECT_GT(float(b[0]), 176);
  EXPECT_LT(float(b[0]) + float(b[2]), 625);
  s.run("tap pannals.content.md1");
  EXPECT_EQ(s.probe("called3")["frame"], 1);
  s.run("tap pannals.mov_dwn\nwait 2100");
  EXPECT_EQ(s.probe("pannals.content")["x"], -321);
}

TEST(Inventory, UsedUpItemLeavesAndTheOthersMoveUpAtOnce) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  take(s, {1, 5, 6});  // brush, knife, axe
  s.run("tap pannals.content.md6");
  s.root().prev();
  s.root().coomonremo();  // what a spot does with the item it accepted
  json d = s.dump();
  EXPECT_EQ(d["root"]["array"], json::array({5, 1}));
  EXPECT_EQ(s.probe("pannals.content.md6")["y"], 500);
  EXPECT_EQ(s.probe("pannals.content.md5")["x"], s.probe("pannals.content.nn0")["x"]);
  EXPECT_EQ(s.probe("pannals.content.md1")["x"], s.probe("pannals.content.nn1")["x"]);
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_EQ(d["sounds"].back(), "Button");
}

TEST(Inventory, ArrowsShowTheirCountAndLeaveWithTheLastOne) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  s.root().myVar.arrowCount = 2;
  take(s, {18, 1});
  EXPECT_EQ(s.probe("pannals.content.md18.gtxt")["text"], "2");
  s.root().myVar.arrowCount = 1;
  s.root().StextFun();
  EXPECT_EQ(s.probe("pannals.content.md18.gtxt")["text"], "1");
  EXPECT_EQ(s.dump()["root"]["array"], json::array({1, 18}));
  s.root().myVar.arrowCount = 0;
  s.root().StextFun();
  EXPECT_EQ(s.dump()["root"]["array"], json::array({1}));
  EXPECT_EQ(s.probe("pannals.content.md18")["y"], 500);
}

TEST(Inventory, ContinuedGameShowsItsItemsInTheSavedOrder) {
  Session s;
  eng::KeyValueStore& so = s.root().store();
  so.set("lastFrame", eng::Value(int32_t(4)));
  so.set("mapstart", eng::Value(true));
  so.set("array", eng::Value(eng::ValueList{eng::Value(int32_t(9)), eng::Value(int32_t(1))}));
  so.flush();
  s.run("restart");
  s.toTitle();
  s.run("tap loadbtn\nwait 250");
  EXPECT_EQ(s.probe("pannals.content.md9")["x"], s.probe("pannals.content.nn0")["x"]);
  EXPECT_EQ(s.probe("pannals.content.md1")["x"], s.probe("pannals.content.nn1")["x"]);
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  take(s, {5});
  EXPECT_EQ(s.dump()["root"]["array"], json::array({5, 9, 1}));
}

}  // namespace
}  // namespace testing_game

namespace testing_game {
namespace {

// What the shop does once a price is paid: the item flies in from where the
// finger was, without a sound and without scrolling the strip.
TEST(Inventory, DeliveryFliesFromThePointerAndHoldsInputUntilThePopIn) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  take(s, {1});
  s.run("tap pannals.mov_up1\nwait 2100");
  s.dump();
  s.root().butStartFun1(16, {400, 300});
  json d = s.dump();
  EXPECT_EQ(d["root"]["array"], json::array({16, 1}));
  EXPECT_TRUE(d["locked"]);
  EXPECT_EQ(d["sounds"], json::array());
  EXPECT_EQ(s.probe("blue1")["y"], 200);
  s.run("wait 1250");
  EXPECT_EQ(s.probe("blue1")["x"], 900);
  EXPECT_EQ(s.probe("pannals.content")["x"], -321);
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait 850");
  EXPECT_FALSE(s.dump()["locked"]);
  EXPECT_EQ(s.dump()["sounds"], json::array());
}

}  // namespace
}  // namespace testing_game

namespace testing_game {
namespace {

TEST(Inventory, SoldBackItemIsParkedLeftAndTheRestCloseUp) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  take(s, {1, 16, 5});  // knife, hammer, axe
  s.run("tap pannals.content.md16");
  s.root().PanelSpliceFun(16);
  EXPECT_EQ(s.dump()["root"]["array"], json::array({5, 1}));
  EXPECT_EQ(s.probe("pannals.content.md16")["x"], -1500);
  EXPECT_EQ(s.probe("pannals.content.md1")["x"], s.probe("pannals.content.nn1")["x"]);
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_EQ(s.probe("pannals.content.nn1")["frame"], 1);
}

TEST(Inventory, NewspaperIsGivenUpWhenItsLockOpens) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  take(s, {4, 1});
  s.root().newspaper_used();
  EXPECT_EQ(s.dump()["root"]["array"], json::array({1}));
  EXPECT_EQ(s.probe("pannals.content.md4")["y"], 500);
  EXPECT_EQ(s.probe("pannals.content.md1")["x"], s.probe("pannals.content.nn0")["x"]);
}

TEST(Inventory, NewspaperFrontPageOpensOnItsPuzzlePageOnce) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  take(s, {4});
  s.run("tap pannals.content.md4\ntap inerwind.page");
  EXPECT_EQ(s.probe("inerwind.page")["frame"], 2);
  EXPECT_TRUE(s.dump()["MyVar"]["news_clicked"]);
  EXPECT_TRUE(s.dump()["MyVar"]["shapes_seen"]);
  s.run("tap inerwind.cls\ntap pannals.content.md4");
  EXPECT_EQ(s.probe("inerwind.page")["frame"], 2);  // read once, open at the puzzle after
}

TEST(Inventory, EndOfGameDisarmsItemsAndArrows) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  take(s, {1});
  s.root().allremovedfuns();
  s.run("tap pannals.content.md1\ntap Left_btn\nwait 600");
  json d = s.dump();
  EXPECT_EQ(s.probe("pannals.content.md1")["frame"], 1);
  EXPECT_EQ(d["label"], "main");
  EXPECT_EQ(s.probe("called3")["x"], 980);
}

}  // namespace
}  // namespace testing_game

namespace testing_game {
namespace {

// A slot's square on the stage: its centre and its half side, from the slot
// frame's art (58 px square inside a 78 px picture).
struct SlotSquare {
  float x, y, half;
};
SlotSquare slotSquare(Session& s, int k) {
  json b = s.probe("pannals.content.nn" + std::to_string(k))["bounds"];
  return {float(b[0]) + float(b[2]) / 2, float(b[1]) + float(b[3]) / 2, 29};
}

// Every item, the thin line art of the arrows and the bow too, is selected by
// a tap at the middle of its slot or near any corner of it.
TEST(Inventory, EveryItemIsSelectedByATapAnywhereOnItsSlot) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  s.root().myVar.arrowCount = 2;
  for (int id = 1; id <= 19; ++id) {
    if (id == 4) continue;  // the newspaper opens its view instead
    take(s, {id});
    SlotSquare q = slotSquare(s, 0);
    const float in = q.half - 3;
    for (auto [dx, dy] : {std::pair{0.0f, 0.0f}, {-in, -in}, {in, -in}, {-in, in}, {in, in}}) {
      const std::string tap = "tapxy " + std::to_string(q.x + dx) + " " + std::to_string(q.y + dy);
      s.run(tap);
      EXPECT_EQ(s.probe("called3")["frame"], id) << "item " << id << " tapped at " << dx << "," << dy;
      s.run(tap);  // and a second tap there lets it go
      EXPECT_EQ(s.probe("called3")["label"], "empty") << "item " << id;
    }
  }
}

// The slots show only inside the well between the strip's wooden ends: an
// item scrolled out of it cannot be reached even at the strip's very edge.
TEST(Inventory, StripShowsAndTakesItsSlotsOnlyInsideItsWell) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  take(s, {1, 5, 6, 7, 8});
  s.run("tap pannals.mov_up1\nwait 1000");
  json strip = s.probe("pannals.content")["bounds"];
  json panel = s.probe("pannals")["bounds"];
  const float wellLeft = float(panel[0]) + 64, wellRight = float(panel[0]) + 385;  // shelf art
  for (float b : {float(strip[0]), float(strip[0]) + float(strip[2])}) {
    EXPECT_GE(b, wellLeft - 0.01f);
    EXPECT_LE(b, wellRight + 0.01f);
  }
  s.run("wait 1100");
  ASSERT_EQ(s.probe("pannals.content")["x"], -321);
  // The axe, held longest, sits in the fifth slot, now under the left end;
  // tap the strip's outer edge, where that slot's frame used to peek out.
  s.run("tapxy " + std::to_string(float(panel[0]) + 1.5f) + " 438");
  EXPECT_EQ(s.probe("called3")["label"], "empty");
}

// The map intro lifts the input lock as it ends, here in the middle of a
// scroll; a press then still brings the strip to rest on one of its views.
TEST(Inventory, ScrollPressedMidwayStillComesToRestOnAView) {
  for (const char* second : {"pannals.mov_up1", "pannals.mov_dwn"}) {
    Session s;
    s.toRoom1();
    take(s, {1});  // during the intro, which ends about 5.1 s into the room
    s.run("wait 2600\ntap pannals.mov_up1\nwait 1300");
    ASSERT_FALSE(s.dump()["locked"]) << "the intro has ended mid-scroll";
    s.run(std::string("tap ") + second + "\nwait 2100");
    const float x = s.probe("pannals.content")["x"];
    EXPECT_TRUE(x == 0 || x == -321) << second << " left the strip at " << x;
    s.run("tap pannals.mov_dwn\nwait 2100");
    EXPECT_EQ(s.probe("pannals.content")["x"], 0);
    EXPECT_EQ(s.probe("pannals.content.md1")["x"], s.probe("pannals.content.nn0")["x"]);
  }
}

}  // namespace
}  // namespace testing_game
