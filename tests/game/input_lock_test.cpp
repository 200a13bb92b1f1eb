// The input lock: one switch, the latest call wins; it blocks taps only.
#include "session.hpp"

#include "engine/stage.hpp"

namespace testing_game {
namespace {

TEST(InputLock, TapsOnTheHudDoNothingWhileARoomChangeRuns) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\ntap Left_btn\nwait 100\ntap mute_btn\ntap Left_btn\nwait 400");
  json d = s.dump();
  EXPECT_EQ(d["label"], "f1");  // one move for two presses
  EXPECT_FALSE(d["root"]["mutStart"]);
  EXPECT_FALSE(d["locked"]);
  s.run("tap mute_btn");
  EXPECT_TRUE(s.dump()["root"]["mutStart"]);
}

TEST(InputLock, ShorterOfTwoLockedAnimationsUnlocksForBoth) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  eng::Stage& stage = s.game().stage();
  auto shortOne = stage.create("Symbol189_252");      // unlocks at its frame 27
  auto longOne = stage.create("Symbol397copy2_226");  // unlocks at its frame 43
  ASSERT_TRUE(shortOne && longOne);
  s.root().addChild(shortOne);
  s.root().addChild(longOne);
  longOne->gotoAndPlay(2);
  s.run("wait 100");
  shortOne->gotoAndPlay(2);
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait 900");  // the short one has passed its frame 27
  EXPECT_FALSE(s.dump()["locked"]);
  EXPECT_GT(longOne->currentFrame(), 20);
  EXPECT_LT(longOne->currentFrame(), 43);
  s.run("tap mute_btn");
  EXPECT_TRUE(s.dump()["root"]["mutStart"]);  // input is live
  s.run("wait 1000");
  EXPECT_EQ(shortOne->currentFrame(), 1);  // back on its resting frame
  EXPECT_EQ(longOne->currentFrame(), 1);
}

TEST(InputLock, ScreenFadeIsTransparentToTaps) {
  Session s;
  s.toRoom1();
  // The fade over the rooms is hidden by the wiring; shown, it must not eat taps.
  s.run("wait 5200");
  s.root().kid("BlackTween").visible = true;
  s.root().kid("BlackTween").gotoAndStop(10);
  s.run("tap mute_btn");
  EXPECT_TRUE(s.dump()["root"]["mutStart"]);
}

}  // namespace
}  // namespace testing_game
