// Timers on the virtual clock: delayed calls, repeating timers, per-frame
// callbacks, cancelling from inside a callback, and owners that go away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stage.hpp"
#include "fakes.hpp"

namespace {

using eng::Clip;

// Every test gets a fresh stage whose virtual clock moves just through stage.advance, so due times
// can be checked exactly. Members initialize in declaration order: lib needs warnings, stage needs
// the three before it, and timers refers into stage. Keep that order.
struct Timers : ::testing::Test {
  enginetest::RecordingLog warnings;
  eng::ClipLibrary lib{warnings};
  enginetest::RectImages images;
  eng::Stage stage{lib, images, warnings};
  eng::Scheduler& timers = stage.timers();
  std::vector<std::string> log;

  Timers() {
    eng::ClipDef d;
    d.cls = "Thing";
    d.frames = 4;
    lib.define(d);
  }
  std::function<void()> note(std::string what) {
    // The clock is read when the callback runs, not when note is called. Inside a long step it
    // shows the timer's own due time, cut to whole milliseconds.
    return [this, what] { log.push_back(what + "@" + std::to_string(int(stage.now()))); };
  }
};

TEST_F(Timers, AfterFiresOnceAtItsOwnTime_After) {
  timers.after(100, note("ding"));
  stage.advance(99.5);
  EXPECT_TRUE(log.empty());
  stage.advance(0.5);
  stage.advance(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"ding@100"}));
  EXPECT_EQ(timers.count(), 0u);
}

TEST_F(Timers, EveryFiresOncePerElapsedIntervalInTimeOrder_Every) {
  timers.every(100, note("tick"));
  timers.after(150, note("once"));
  stage.advance(350);  // one long step
  EXPECT_EQ(log, (std::vector<std::string>{"tick@100", "once@150", "tick@200", "tick@300"}));
}

TEST_F(Timers, EqualDueTimesFireInOrderMade_Order) {
  timers.after(50, note("b"));
  timers.after(40, note("a"));
  timers.after(50, note("c"));
  stage.advance(60);
  EXPECT_EQ(log, (std::vector<std::string>{"a@40", "b@50", "c@50"}));
}

TEST_F(Timers, CancelFromInsideCallbacks_Cancel) {
  int ticks = 0;
  eng::TimerId self = 0;
  // The lambda captures self by reference because the id exists only once every() has returned.
  // The third tick, at 30 ms, cancels its own timer.
  self = timers.every(10, [&] {
    if (++ticks == 3) timers.cancel(self);
  });
  eng::TimerId victim = 0;
  // Made before the victim and due at the same 50 ms, so it runs first and must stop a timer
  // already due in this step.
  timers.after(50, [&] { timers.cancel(victim); });
  victim = timers.after(50, note("victim"));
  stage.advance(1000);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timers.active(self));
  EXPECT_TRUE(log.empty());
}

TEST_F(Timers, CallbackCanScheduleMoreAtTheSameInstant_After) {
  timers.after(20, [&] { timers.after(0, note("now")); });
  stage.advance(20);
  EXPECT_EQ(log, (std::vector<std::string>{"now@20"}));
}

TEST_F(Timers, EachFrameRunsOncePerShownFrameAfterTheTick_EachFrame) {
  auto root = stage.create("Thing");
  stage.setRoot(root);
  std::vector<int> seen;
  timers.eachFrame([&] { seen.push_back(root->currentFrame()); });
  // Five periods of 33.3 ms plus 1 ms of slack against rounding. Frame 1 was shown before the
  // callback was added, so the list starts at 2 and wraps after 4.
  stage.advance(1000.0 / 30 * 5 + 1);
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2}));
}

TEST_F(Timers, OwnerGoneOrDiscardedNeverFires_Owner) {
  auto owner = stage.create("Thing");
  int fired = 0;
  timers.after(
      10, [&] { ++fired; }, owner.get());
  timers.eachFrame([&] { ++fired; }, owner.get());
  // This was the test's own hold on the clip. A count of 0 below shows that the entries are
  // removed, not just skipped.
  owner.reset();
  stage.advance(100);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(timers.count(), 0u);
}

TEST_F(Timers, UnownedClipCannotOwnATimer_Owner) {
  // A clip on the stack has no shared_ptr behind it. The request costs one warning and its
  // callback stays silent.
  Clip loose(stage, nullptr);
  int fired = 0;
  timers.after(
      10, [&] { ++fired; }, &loose);
  EXPECT_EQ(warnings.lines.size(), 1u);
  stage.advance(100);
  EXPECT_EQ(fired, 0);
}

}  // namespace
