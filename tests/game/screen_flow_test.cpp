// The screens from the loader to the final page and back to the title, as a
// player goes through them.
#include "session.hpp"

namespace testing_game {
namespace {

TEST(ScreenFlow, LoaderHoldsFiveSecondsThenAnimatesToTheTitle) {
  Session s;
  // The loader holds frame 1 for 5 s and then plays 249 steps at 30 frames a second, 8.3 s, so the
  // title comes at 13.3 s: not yet at 12.9 s, but by 13.5 s.
  s.run("wait 4900");
  EXPECT_EQ(s.dump()["label"], "loader");
  EXPECT_EQ(s.probe("loader")["frame"], 1);
  s.run("wait 1000");  // 5.9 s: the animation runs
  int frame = s.probe("loader")["frame"];
  EXPECT_GT(frame, 20);
  EXPECT_LT(frame, 40);
  s.run("wait 7000");  // 12.9 s: frame ~238 of 250
  EXPECT_EQ(s.dump()["label"], "loader");
  s.run("wait 600");
  EXPECT_EQ(s.dump()["label"], "playpage");
}

TEST(ScreenFlow, FreshInstallOffersPlayOnly) {
  Session s;
  s.toTitle();
  EXPECT_TRUE(s.probe("play_btn")["visible"]);
  EXPECT_FALSE(s.probe("loadbtn")["visible"]);
  EXPECT_FALSE(s.probe("BlackTween")["visible"]);
}

TEST(ScreenFlow, PlayClearsTheSaveAndOpensTheStoryUnderTheFade) {
  Session s;
  s.toTitle();
  // A saved position makes play_btn ask first, hence the extra tap on newpop.newBtn; with an empty
  // store play_btn leads straight to the story.
  s.game().root().store().set("lastFrame", eng::Value(int32_t(5)));
  s.run("tap play_btn\ntap newpop.newBtn");
  json d = s.dump();
  EXPECT_EQ(d["label"], "instrcutionpage");
  EXPECT_TRUE(d["store"].empty());
  EXPECT_FALSE(d["locked"]);  // the story page lifts the lock as it is shown
  EXPECT_EQ(s.probe("story")["frame"], 1);
  s.run("wait 3000");
  // 3 s at 30 frames a second are 90 frames.
  EXPECT_GT(int(s.probe("story")["frame"]), 80);
}

TEST(ScreenFlow, StoryOffersNextOnlyAtItsEnd) {
  Session s;
  s.toStory();
  // This is about frame 91 of 193. The button is tested with exists because the clip is not there
  // at all before the story's end, rather than hidden.
  s.run("wait 3000");
  EXPECT_FALSE(s.exists("story.next_btn"));
  s.run("wait " + std::to_string(kStoryMs));
  json story = s.probe("story");
  EXPECT_EQ(story["frame"], 193);
  ASSERT_TRUE(s.exists("story.next_btn"));
  s.run("wait 2000");
  EXPECT_EQ(s.probe("story")["frame"], 193);  // it waits for the player
}

TEST(ScreenFlow, NextEntersRoomOneAfter400msAndWiresTheRoomScreen) {
  Session s;
  s.toStory();
  // The 300 ms stop short of the change at 400 ms, and the 150 ms after them go past it. In
  // between, the label is still the story's, while the lock, gametimeStart and monopen are already
  // set.
  s.run("wait " + std::to_string(kStoryMs) + "\ntap story.next_btn\nwait 300");
  json d = s.dump();
  EXPECT_EQ(d["label"], "instrcutionpage");
  EXPECT_TRUE(d["locked"]);
  EXPECT_TRUE(d["root"]["gametimeStart"]);
  EXPECT_TRUE(d["MyVar"]["monopen"]);
  s.run("wait 150");
  d = s.dump();
  EXPECT_EQ(d["label"], "main");
  EXPECT_TRUE(d["root"]["once"]);
  EXPECT_TRUE(d["music"]);
  EXPECT_EQ(d["MyVar"]["lastFrame"], 4);
  EXPECT_EQ(d["store"]["lastFrame"], 4);
  EXPECT_EQ(s.probe("tmt.timer_txt")["text"], "00:00");
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_EQ(s.probe("ntxt")["label"], "end");
  EXPECT_EQ(s.probe("ctxt")["label"], "end");
}

TEST(ScreenFlow, RoomOneGlowsYellowAfterTheWiring) {
  Session s;
  s.toRoom1();
  // A new session starts with blurX 5, so 7 shows that the room's glow has replaced the start
  // values.
  json blow = s.dump()["root"]["blow"];
  EXPECT_EQ(blow["color"], 0xFFFF33);
  EXPECT_EQ(blow["blurX"], 7);
}

TEST(ScreenFlow, MovingAroundDoesNotWireTheRoomScreenAgain) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");  // past the map intro
  // Two moves left and one right end one room to the left, at f1 with lastFrame 5. The 600 ms
  // waits let a move finish before the next tap.
  s.run("tap Left_btn\nwait 600\ntap Left_btn\nwait 600\ntap Right_btn\nwait 600");
  json d = s.dump();
  EXPECT_EQ(d["label"], "f1");
  EXPECT_EQ(d["MyVar"]["lastFrame"], 5);
  // One ticker: the clock has counted the seconds since the wiring, no more.
  int before = d["root"]["timerunss"];
  // A second ticker would add 20 here instead of 10.
  s.run("wait 10000");
  EXPECT_EQ(int(s.dump()["root"]["timerunss"]), before + 10);
}

TEST(ScreenFlow, FinalPageShowsTheScoreAndPlayAgainStartsOver) {
  Session s;
  s.toRoom1();
  // The play command jumps into the end animation without solving the game; the 20 s before it
  // give the clock something to score. At 7 points a second, 20 counted seconds make 140.
  s.run("wait 20000\nplay endAnim 2\nwait 1600");
  json d = s.dump();
  ASSERT_EQ(d["label"], "finalpages");
  const int score = d["root"]["score"];
  EXPECT_EQ(score, 7 * int(d["root"]["timerunss"]));
  EXPECT_GT(score, 0);
  EXPECT_EQ(s.probe("total_txt")["text"], std::to_string(score));
  EXPECT_FALSE(d["music"]);
  EXPECT_FALSE(d["root"]["gametimeStart"]);
  EXPECT_FALSE(d["locked"]);
  s.run("wait 3000");
  EXPECT_EQ(int(s.dump()["root"]["timerunss"]), int(d["root"]["timerunss"]));  // the clock stopped

  s.run("tap again_btn");
  d = s.dump();
  EXPECT_EQ(d["label"], "playpage");
  EXPECT_EQ(d["sounds"], json::array({"button"}));
  EXPECT_EQ(d["root"]["score"], 0);
  EXPECT_EQ(d["root"]["timerunss"], 0);
  // With once and mapstart cleared, the next game can wire the room screen and play the map intro
  // anew.
  EXPECT_FALSE(d["root"]["once"]);
  EXPECT_FALSE(d["MyVar"]["mapstart"]);
  EXPECT_TRUE(d["store"].empty());
  EXPECT_FALSE(s.probe("loadbtn")["visible"]);
}

TEST(ScreenFlow, EndAnimationLocksInputAndHidesTheSideArrows) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\nplay endAnim 2\nwait 100");
  EXPECT_TRUE(s.dump()["locked"]);
  EXPECT_FALSE(s.probe("Left_btn")["visible"]);
  EXPECT_FALSE(s.probe("Right_btn")["visible"]);
}

TEST(ScreenFlow, SecondGamePlaysTheMapIntroAndStartsTheClockAtZero) {
  Session s;
  s.toRoom1();
  s.run("wait 8000\nplay endAnim 2\nwait 1600\ntap again_btn");
  // No popup comes this time, since again_btn has emptied the store. The 450 ms end just past the
  // room change, before the first tick of the new clock.
  s.run("tap play_btn\nwait " + std::to_string(kStoryMs) + "\ntap story.next_btn\nwait 450");
  json d = s.dump();
  EXPECT_EQ(d["label"], "main");
  EXPECT_EQ(s.probe("tmt.timer_txt")["text"], "00:00");
  s.run("wait 200");
  EXPECT_TRUE(s.dump()["MyVar"]["mapstart"]);  // the intro started again
  EXPECT_GT(float(s.probe("Gmap")["scaleX"]), 1.0f);
}

TEST(ScreenFlow, MapIntroZoomsFadesAndUnlocksAfterFiveSeconds) {
  Session s;
  s.toRoom1();
  json gmap = s.probe("Gmap");
  EXPECT_TRUE(gmap["visible"]);
  // toRoom1 ends about 100 ms into the room, so this wait ends some 2.6 s into the intro and the
  // next one at about 5.3 s.
  s.run("wait 2500");  // zoomed in
  gmap = s.probe("Gmap");
  EXPECT_NEAR(float(gmap["scaleX"]), 3.2f, 0.01f);
  EXPECT_NEAR(float(gmap["x"]), 1200.0f, 0.5f);
  s.run("wait 2700");  // faded away
  gmap = s.probe("Gmap");
  EXPECT_FALSE(gmap["visible"]);
  EXPECT_EQ(gmap["scaleX"], 1);
  EXPECT_FALSE(s.dump()["locked"]);
}

// Rating buttons are shown only where the device has a rating service; on
// a desktop a press would do nothing. Title, story, sound panel, final page.
// The game asks the device as it starts.
TEST(ScreenFlow, RatingButtonsShowOnlyWhereRatingIsSupported) {
  for (bool supported : {true, false}) {
    Session s;
    s.run(supported ? "rating supported\nrestart" : "rating unsupported\nrestart");
    s.toTitle();
    EXPECT_EQ(s.probe("rateBtn")["visible"], supported) << "title";
    s.run("tap play_btn\nwait 300");
    EXPECT_EQ(s.probe("rateBtn")["visible"], supported) << "story";
    // The 5700 ms cover the 400 ms change to the room and the five seconds of the map intro, whose
    // lock would keep the tap from mute_btn.
    s.run("wait " + std::to_string(kStoryMs) + "\ntap story.next_btn\nwait 5700\ntap mute_btn\nwait 300");
    EXPECT_EQ(s.probe("mute_bg.rateBtn")["visible"], supported) << "sound panel";
    s.run("tap mute_bg.cls\nwait 900\nplay endAnim 2\nwait 1600");
    ASSERT_EQ(s.dump()["label"], "finalpages");
    EXPECT_EQ(s.probe("rateBtn")["visible"], supported) << "final page";
  }
}

}  // namespace
}  // namespace testing_game
