// The stage clock: frames at every thirtieth of a second without drift, and
// tweens, timers and frames taking their turns in time order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/stage.hpp"
#include "fakes.hpp"

namespace {

// Gives each test a fresh stage and a hundred-frame Reel that logs every frame it reaches. The
// stage is built from lib, images and warnings, so those must be declared before it.
struct Clock : ::testing::Test {
  enginetest::RecordingLog warnings;
  eng::ClipLibrary lib{warnings};
  enginetest::RectImages images;
  eng::Stage stage{lib, images, warnings};
  std::vector<std::string> log;
  Clock() {
    eng::ClipDef d;
    d.cls = "Reel";
    d.frames = 100;
    lib.define(d);
    lib.everyFrame("Reel",
                   [this](eng::Clip& c) { log.push_back("frame " + std::to_string(c.currentFrame())); });
  }
};

TEST_F(Clock, AnHourOfSixteenMsStepsShowsEveryFrame_LongRun) {
  // 225000 steps of 16 ms make 3600000 ms, which at 30 frames a second is 108000 frames. A frame
  // length rounded to 33 ms would show about 109090, far outside the tolerance of one.
  for (int i = 0; i < 225000; ++i) stage.advance(16);
  EXPECT_NEAR(double(stage.framesShown()), 108000.0, 1.0);
  EXPECT_DOUBLE_EQ(stage.now(), 3600000.0);
}

// Even steps last about 17.33 ms and odd ones 16, so each pair makes one frame of 33.33 ms and
// 18000 pairs make 18000 frames.
TEST_F(Clock, UnevenStepsLoseNoFraction_LongRun) {
  // Steps like a desktop loop's, 1/60 s give or take.
  for (int i = 0; i < 36000; ++i) stage.advance(i % 2 ? 16.0 : 1000.0 / 60 * 2 - 16.0);
  EXPECT_NEAR(double(stage.framesShown()), 18000.0, 1.0);
}

TEST_F(Clock, FramesFallOnMultiplesOfAThirtieth_Frames) {
  // The first frame is due at 33.33 ms: 33 falls short and 33.5 passes it. At 1033.5 ms the count
  // is 31, as the thirty-first is due at 1033.33.
  stage.advance(33);
  EXPECT_EQ(stage.framesShown(), 0u);
  stage.advance(0.5);
  EXPECT_EQ(stage.framesShown(), 1u);
  stage.advance(1000);
  EXPECT_EQ(stage.framesShown(), 31u);
  // Zero, negative and NaN steps must not show a frame.
  stage.advance(0);
  stage.advance(-5);
  stage.advance(std::nan(""));
  EXPECT_EQ(stage.framesShown(), 31u);
}

TEST_F(Clock, EventsOfOneLongStepHappenInTimeOrder_Order) {
  stage.setRoot(stage.create("Reel"));
  // Drops anything logged while the root was set up, so the list starts with the long step.
  log.clear();
  auto& t = stage.timers();
  t.after(50, [&] { log.push_back("timer 50"); });
  t.after(70, [&] { log.push_back("timer 70"); });
  t.eachFrame([&] { log.push_back("each frame"); });
  stage.tween(*stage.root(), 0.06, {.to = {{eng::Prop::X, 1}}, .ease = eng::Ease::Linear, .onComplete = [&] {
                                      log.push_back("tween 60");
                                    }});
  // Frames are due at 33.3 and 66.7 ms, so the timer at 50 and the tween's end at 60 fall between
  // them. The timer at 70 shows that an event due exactly at the step's end still runs.
  stage.advance(70);
  EXPECT_EQ(log, (std::vector<std::string>{"frame 2", "each frame", "timer 50", "tween 60", "frame 3",
                                           "each frame", "timer 70"}));
}

TEST_F(Clock, TweensStepBeforeTimersOfTheSameInstant_Order) {
  auto ball = stage.create("Reel");
  stage.tween(*ball, 0.5, {.to = {{eng::Prop::X, 100}}, .ease = eng::Ease::Linear});
  // Stays -1 if the timer never fires. The tween also ends at 500 ms, so a timer served first
  // would see x short of 100.
  float seen = -1;
  stage.timers().after(500, [&] { seen = ball->x; });
  stage.advance(1000);
  EXPECT_FLOAT_EQ(seen, 100);
}

TEST_F(Clock, SeededRandomIsRepeatableAndBelowOne_Random) {
  // Built with the same arguments as the fixture's stage, so both must give the same sequence when
  // drawn in turn.
  eng::Stage other{lib, images, warnings};
  for (int i = 0; i < 1000; ++i) {
    const float r = stage.random01();
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 1.0f);
    EXPECT_EQ(r, other.random01());
  }
}

// The desktop loop sleeps until nextChangeAt: too late a time would freeze
// the screen, too early wastes the battery.
TEST_F(Clock, NextChangeIsTheEarliestOfTweensTimersAndPlayingFrames_Sleep) {
  eng::ClipDef still;
  still.cls = "Still";
  lib.define(still);
  stage.setRoot(lib.construct(stage, "Still"));
  stage.advance(10);
  EXPECT_TRUE(std::isinf(stage.nextChangeAt())) << "nothing plays, nothing is due";

  stage.timers().after(500, [] {});
  // The answer is a stage time, not a wait: 500 ms counted from 10.
  EXPECT_DOUBLE_EQ(stage.nextChangeAt(), 510);

  auto reel = lib.construct(stage, "Reel");
  stage.root()->addChild(reel);
  reel->start();
  // Frames keep to the clock's own grid, so the next is at 33.33 ms and not one frame length after
  // the start at 10.
  EXPECT_DOUBLE_EQ(stage.nextChangeAt(), 1000.0 / 30) << "a playing reel moves on the next frame";
  reel->stop();
  EXPECT_DOUBLE_EQ(stage.nextChangeAt(), 510) << "a stopped reel waits for the timer";

  const eng::TimerId each = stage.timers().eachFrame([] {});
  EXPECT_DOUBLE_EQ(stage.nextChangeAt(), 1000.0 / 30) << "a per-frame callback runs on the next frame";
  // Left in place, this callback would keep a frame due and the last check could not find
  // infinity.
  stage.timers().cancel(each);

  stage.tween(*reel, 1.0, {.to = {{eng::Prop::X, 100}}});
  EXPECT_DOUBLE_EQ(stage.nextChangeAt(), stage.now()) << "a running tween moves all the time";
  // Goes from 10 to 1010 ms, exactly the tween's end and past the timer at 510.
  stage.advance(1000);
  EXPECT_TRUE(std::isinf(stage.nextChangeAt())) << "the tween is over and the timer fired";
}

}  // namespace
