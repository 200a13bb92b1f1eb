// The archery in the gallery: the bow mount on the whole room view, the two
// shots under the lock, the final page, and continued games after each hit.
#include <algorithm>

#include "game/puzzles/archery.hpp"
#include "game/state/my_var.hpp"
#include "shop_steps.hpp"

namespace testing_game {
namespace {

using game::Item;
using game::itemId;
namespace archery = game::archery;

constexpr int kUsed = 3;
constexpr int kFrameMs = 1000 / 30;
// From a shot's tap to the frame that lifts its lock.
constexpr int kFirstShotMs = (archery::kFirstLift - archery::kFirstShot) * kFrameMs;
constexpr int kSecondShotMs = (archery::kSecondLift - archery::kSecondShot) * kFrameMs;

// A new game that bought the bow and the arrows in room 1 and walked to the
// gallery. The hammer spot of the study is taken as used (`hammerUsed`).
void toGalleryWithBowAndArrows(Session& s, bool hammerUsed) {
  newGame(s);
  s.run("set MyVar.CoinCount 45");
  if (hammerUsed) s.run("set MyVar.hammer_hit true");
  openShop(s);
  buy(s, Item::Arrows);
  nextPage(s);
  buy(s, Item::Bow);
  closeShop(s);
  walkToGallery(s);
  ASSERT_EQ(s.dump()["label"], "f3");
}

void mountBow(Session& s) {
  select(s, Item::Bow);
  s.run("tapxy 330 350");  // the runner down the middle of the floor
  ASSERT_TRUE(s.dump()["MyVar"]["bow_hit"]);
}

int frameOf(Session& s, const std::string& path) {
  return s.probe(path)["frame"];
}

TEST(Archery, BowWithoutTheHammerUsedChangesNothing) {
  Session s;
  toGalleryWithBowAndArrows(s, false);
  select(s, Item::Bow);
  s.dump();
  s.run("tapxy 330 350");
  json d = s.dump();
  EXPECT_FALSE(d["MyVar"]["bow_hit"]);
  EXPECT_EQ(d["root"]["array"], json::array({itemId(Item::Bow), itemId(Item::Arrows)}));
  EXPECT_EQ(d["sounds"], json::array());
  EXPECT_EQ(frameOf(s, "ff.m7"), archery::kNoBow);
  EXPECT_EQ(frameOf(s, entry(Item::Bow)), 2);
}

// A tap anywhere on the gallery mounts the selected bow; on a close-up it
// opens the close-up as well.
struct MountCase {
  const char* name;
  const char* tap;
  int focused;  // TopCount after the tap: the close-up it opened
};

class BowMount : public ::testing::TestWithParam<MountCase> {};

TEST_P(BowMount, TapAnywhereOnTheGalleryMountsTheBow) {
  const MountCase c = GetParam();
  Session s;
  toGalleryWithBowAndArrows(s, true);
  select(s, Item::Bow);
  s.dump();
  s.run(c.tap);
  json d = s.dump();
  EXPECT_TRUE(d["MyVar"]["bow_hit"]);
  EXPECT_EQ(d["sounds"], json::array({"fix", "Button"}));
  EXPECT_EQ(d["root"]["array"], json::array({itemId(Item::Arrows)}));
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_EQ(frameOf(s, "ff.m7"), archery::kMounted);
  EXPECT_TRUE(s.exists("ff.m7.w2"));
  // Its shop entry shows it used at once, with nothing left to press.
  EXPECT_EQ(frameOf(s, entry(Item::Bow)), kUsed);
  EXPECT_FALSE(s.exists(entry(Item::Bow) + ".buy2"));
  s.run("wait 100");
  EXPECT_EQ(s.dump()["MyVar"]["TopCount"], c.focused);
}

INSTANTIATE_TEST_SUITE_P(Archery, BowMount,
                         ::testing::Values(MountCase{"floor", "tapxy 330 350", 0},
                                           MountCase{"chart_closeup", "tap ff.m4", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Archery, TwoShotsWinTheGameAndShowTheFinalPage) {
  Session s;
  toGalleryWithBowAndArrows(s, true);
  mountBow(s);

  s.run("tap ff.m7.w2");  // nothing selected
  EXPECT_FALSE(s.dump()["MyVar"]["arrow1_hit"]);
  select(s, Item::Arrows);
  s.run("tap ff.m7.w2");
  json d = s.dump();
  EXPECT_TRUE(d["MyVar"]["arrow1_hit"]);
  EXPECT_EQ(d["MyVar"]["arrowCount"], 1);
  EXPECT_TRUE(d["locked"]);
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_EQ(frameOf(s, entry(Item::Arrows)), kUsed);  // at once
  EXPECT_EQ(d["root"]["array"], json::array({itemId(Item::Arrows)}));
  EXPECT_EQ(s.probe("pannals.content.md18.gtxt")["text"], "1");
  s.run("wait " + std::to_string(kFirstShotMs - kFrameMs));
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait " + std::to_string(2 * kFrameMs));
  EXPECT_FALSE(s.dump()["locked"]);
  s.run("wait 200");
  EXPECT_EQ(s.probe("ff.m7")["label"], "s2");
  EXPECT_FALSE(s.exists("ff.m7.w2"));

  s.run("tap ff.m7.w3");  // nothing selected
  EXPECT_FALSE(s.dump()["MyVar"]["arrow2_hit"]);
  select(s, Item::Arrows);
  s.run("tap ff.m7.w3");
  d = s.dump();
  EXPECT_TRUE(d["MyVar"]["arrow2_hit"]);
  EXPECT_EQ(d["MyVar"]["arrowCount"], 0);
  EXPECT_EQ(d["MyVar"]["TopCount"], 0);
  EXPECT_TRUE(d["root"]["gameStatus"]);
  EXPECT_EQ(d["root"]["array"], json::array());  // no arrow left on the shelf
  EXPECT_TRUE(d["locked"]);
  s.run("wait " + std::to_string(kSecondShotMs - kFrameMs));
  d = s.dump();
  EXPECT_TRUE(d["locked"]);
  EXPECT_EQ(d["label"], "f3");
  s.run("wait " + std::to_string(3 * kFrameMs));
  d = s.dump();
  EXPECT_EQ(d["label"], "finalpages");
  EXPECT_FALSE(d["locked"]);
  const int played = d["root"]["timerunss"];
  s.run("wait 3000");
  EXPECT_EQ(s.dump()["root"]["timerunss"], played);  // the clock stopped at the win
  EXPECT_EQ(s.probe("total_txt")["text"], std::to_string(int(s.dump()["root"]["score"])));
}

// A saved game of the gallery, with the bow mounted and the arrows held.
void saveGallery(eng::KeyValueStore& so, bool secondHit) {
  so.set("lastFrame", eng::Value(int32_t(7)));
  so.set("mapstart", eng::Value(true));
  so.set("timerunss", eng::Value(int32_t(300)));
  so.set("score", eng::Value(int32_t(2100)));
  for (const char* flag : {"hammer_hit", "bow_taken", "bow_hit", "arrows_taken", "arrow1_hit"})
    so.set(flag, eng::Value(true));
  if (secondHit) {
    so.set("arrow2_hit", eng::Value(true));
    so.set("gameStatus", eng::Value(true));
    so.set("arrowCount", eng::Value(0.0));
    so.set("array", eng::Value(eng::ValueList{}));
  } else {
    so.set("arrowCount", eng::Value(1.0));
    so.set("array", eng::Value(eng::ValueList{eng::Value(int32_t(itemId(Item::Arrows)))}));
  }
  so.flush();
}

void continueGame(Session& s) {
  s.run("restart");
  s.toTitle();
  s.run("tap loadbtn\nwait 250");
  ASSERT_EQ(s.dump()["label"], "f3");
}

TEST(Archery, ContinuedAfterTheFirstShotArmsOnlyTheSecondTarget) {
  Session s;
  saveGallery(s.root().store(), false);
  continueGame(s);
  EXPECT_EQ(s.probe("ff.m7")["label"], "s2");
  EXPECT_FALSE(s.exists("ff.m7.w2"));
  EXPECT_EQ(frameOf(s, entry(Item::Arrows)), kUsed);
  EXPECT_EQ(frameOf(s, entry(Item::Bow)), kUsed);
  EXPECT_EQ(s.probe("pannals.content.md18.gtxt")["text"], "1");
  EXPECT_FALSE(s.root().child("ff")->hasHandler(eng::Pointer::Click, "ff_fun1"));  // mounted already

  select(s, Item::Arrows);
  s.run("tap ff.m7.w3\nwait " + std::to_string(kSecondShotMs + 3 * kFrameMs));
  json d = s.dump();
  EXPECT_EQ(d["label"], "finalpages");
  EXPECT_TRUE(d["MyVar"]["arrow2_hit"]);
}

// A game won and saved on the final page, then continued, shows the won
// gallery for a moment and goes on to the final page with its score.
TEST(Archery, ContinuedAfterTheWinningShotLeadsToTheFinalPage) {
  Session s;
  saveGallery(s.root().store(), true);
  continueGame(s);
  json d = s.dump();
  EXPECT_EQ(s.probe("ff.m7")["label"], "s4");
  EXPECT_TRUE(d["locked"]);
  s.run("wait 2100");
  d = s.dump();
  EXPECT_EQ(d["label"], "finalpages");
  EXPECT_FALSE(d["locked"]);
  EXPECT_EQ(d["root"]["timerunss"], 300);
  EXPECT_EQ(s.probe("total_txt")["text"], "2100");

  // The rooms' art is wanted no more; the title's, for Play again, is asked
  // for once the gallery's has had time to go.
  const auto& ahead = s.game().stage().expectedArt();
  auto expects = [&](const char* id) { return std::find(ahead.begin(), ahead.end(), id) != ahead.end(); };
  EXPECT_FALSE(expects("rooms/kitchen")) << "the gallery's neighbour";
  EXPECT_FALSE(expects("screens/night_sky")) << "not beside the gallery's art";
  s.run("wait 1100");
  EXPECT_TRUE(expects("screens/night_sky"));
  EXPECT_FALSE(expects("rooms/kitchen"));
}

}  // namespace
}  // namespace testing_game
