// Tweens: easing curves, values over virtual time, bezier paths, the rule
// that a newer tween takes a property away, and completion actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/stage.hpp"
#include "fakes.hpp"

namespace {

using eng::Ease;
using eng::Prop;

// Each curve runs through the same end checks, so a new Ease value should be added to the list
// below.
class EaseEnds : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseEnds, StartsAtZeroEndsAtOne_Ease) {
  EXPECT_FLOAT_EQ(eng::ease(GetParam(), 0), 0);
  EXPECT_FLOAT_EQ(eng::ease(GetParam(), 1), 1);
  EXPECT_FLOAT_EQ(eng::ease(GetParam(), 2), 1) << "past the end stays at the end";
}

INSTANTIATE_TEST_SUITE_P(Tween, EaseEnds,
                         ::testing::Values(Ease::Default, Ease::Linear, Ease::QuadOut, Ease::BackOut));

TEST(TweenEase, QuadOutIsTheDefaultAndFastFirst_Ease) {
  // Quadratic ease-out is 1 - (1 - t)^2, so half way gives 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(eng::ease(Ease::QuadOut, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(eng::ease(Ease::Default, 0.3f), eng::ease(Ease::QuadOut, 0.3f));
  EXPECT_FLOAT_EQ(eng::ease(Ease::Linear, 0.3f), 0.3f);
}

TEST(TweenEase, BackOutOvershootsThenSettles_Ease) {
  float top = 0;
  // Samples the curve in steps of 0.01. It is flat around its peak, so the highest sample lies
  // well within the tolerance.
  for (int i = 0; i <= 100; ++i) top = std::max(top, eng::ease(Ease::BackOut, i / 100.0f));
  EXPECT_NEAR(top, 1.1, 0.01);  // the classic 10% overshoot of s = 1.70158
}

// Tween durations are in seconds while stage.advance takes milliseconds, so a tween of 1.0 is half
// done after advance(500). The fixture's shared pointer is what keeps the clip alive, which lets a
// test destroy it with c.reset().
struct Tweens : ::testing::Test {
  enginetest::RecordingLog warnings;
  eng::ClipLibrary lib{warnings};
  enginetest::RectImages images;
  eng::Stage stage{lib, images, warnings};
  std::shared_ptr<eng::Clip> c;
  Tweens() {
    eng::ClipDef d;
    d.cls = "Ball";
    lib.define(d);
    c = stage.create("Ball");
  }
};

TEST_F(Tweens, ValuesFollowVirtualTimeThenCompleteOnce_Values) {
  int done = 0;
  // The callback checks the end values itself: they must be in place before onComplete runs, even
  // when the step goes far past the end. Alpha starts at 1, so a quarter of the way to 0 is 0.75.
  stage.tween(*c, 1.0, {.to = {{Prop::X, 100}, {Prop::Alpha, 0}}, .ease = Ease::Linear, .onComplete = [&] {
                          EXPECT_FLOAT_EQ(c->x, 100);
                          EXPECT_FLOAT_EQ(c->alpha, 0);
                          ++done;
                        }});
  stage.advance(250);
  EXPECT_NEAR(c->x, 25, 1e-3);
  EXPECT_NEAR(c->alpha, 0.75, 1e-4);
  // 25 steps of 10 ms bring the total to 500 ms, half of the duration.
  for (int i = 0; i < 25; ++i) stage.advance(10);  // uneven steps lose nothing
  EXPECT_NEAR(c->x, 50, 1e-3);
  stage.advance(2000);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(stage.tweens().isTweening(*c));
}

TEST_F(Tweens, DefaultEasingRunsAheadOfLinear_Values) {
  stage.tween(*c, 1.0, {.to = {{Prop::Y, 100}}});
  stage.advance(500);
  // Default easing at half time gives 0.75, so y is 75 where linear would give 50.
  EXPECT_NEAR(c->y, 75, 1e-3);
}

TEST_F(Tweens, BezierBendsTowardItsControlPoint_Bezier) {
  // y goes 0 -> 0 but through 100: a quadratic arc that peaks at half way.
  stage.tween(*c, 1.0,
              {.to = {{Prop::X, 100}, {Prop::Y, 0}}, .through = {{{Prop::Y, 100}}}, .ease = Ease::Linear});
  stage.advance(500);
  EXPECT_NEAR(c->x, 50, 1e-3) << "x names no control point: straight";
  // The control point's weight at t = 0.5 is 2 * 0.5 * 0.5, so the curve reaches 50, half way to
  // its control point.
  EXPECT_NEAR(c->y, 50, 1e-3);
  stage.advance(250);
  EXPECT_NEAR(c->y, 2 * 0.75 * 0.25 * 100, 1e-3);
  stage.advance(250);
  EXPECT_FLOAT_EQ(c->y, 0);
}

// Several control points make one curve of higher degree over all of them
// (not a chain of curves, not a path through the points). Values worked out
// by hand from the Bernstein weights.
struct BezierCase {
  const char* what;
  std::vector<float> controls;  // of y, which goes 0 -> 0
  float at;                     // share of the duration, linear easing
  float y;
};

void PrintTo(const BezierCase& c, std::ostream* os) {
  *os << c.what << " at " << c.at;
}

// Reuses the Tweens fixture and adds the parameter, so every case starts with a new clip at y = 0.
class BezierPaths : public Tweens, public ::testing::WithParamInterface<BezierCase> {};

TEST_P(BezierPaths, OneCurveOverStartControlsAndEnd_Bezier) {
  const BezierCase& k = GetParam();
  eng::TweenSpec spec{.to = {{Prop::Y, 0}}, .ease = Ease::Linear};
  // Each value becomes a control point of its own that names y alone; their order is the order
  // along the curve.
  for (float v : k.controls) spec.through.push_back({{Prop::Y, v}});
  stage.tween(*c, 1.0, spec);
  // The tween lasts 1000 ms and is linear, so the share of time equals the curve parameter.
  stage.advance(1000 * k.at);
  EXPECT_NEAR(c->y, k.y, 1e-3);
}

// For the first case, t = 0.25 and u = 0.75: 3 * 0.5625 * 0.25 * 90 = 37.96875 and 3 * 0.75 *
// 0.0625 * 30 = 4.21875, together 42.1875. The last case checks that the curve still ends exactly
// on its end value.
INSTANTIATE_TEST_SUITE_P(
    Tween, BezierPaths,
    ::testing::Values(
        // cubic 0, 90, 30, 0: 3u^2t*90 + 3ut^2*30
        BezierCase{"cubic", {90, 30}, 0.25f, 42.1875f}, BezierCase{"cubic", {90, 30}, 0.5f, 45},
        BezierCase{"cubic", {90, 30}, 0.75f, 25.3125f},
        // quartic 0, 80, 80, 80, 0 at the middle: (4 + 6 + 4) / 16 * 80; never reaches 80
        BezierCase{"quartic", {80, 80, 80}, 0.5f, 70},
        // quintic 0, 0, 160, 0, 0, 0 at the middle: 10/32 * 160
        BezierCase{"quintic", {0, 160, 0, 0}, 0.5f, 50}, BezierCase{"quintic", {0, 160, 0, 0}, 1, 0}));

TEST_F(Tweens, ControlPointsApplyOnlyToThePropertiesTheyName_Bezier) {
  // x is named by the second point only: a quadratic 0, 100, 0 for x, while
  // y's cubic 0, 60, 0, 0 uses both points (the second through its own value).
  stage.tween(*c, 1.0,
              {.to = {{Prop::X, 0}, {Prop::Y, 0}},
               .through = {{{Prop::Y, 60}}, {{Prop::X, 100}, {Prop::Y, 0}}},
               .ease = Ease::Linear});
  stage.advance(500);
  EXPECT_NEAR(c->x, 50, 1e-3);
  // The cubic gives 3 * 0.25 * 0.5 * 60 = 22.5. Had the second point's y of 0 been ignored, the
  // quadratic would give 30.
  EXPECT_NEAR(c->y, 22.5, 1e-3);
}

TEST_F(Tweens, NewerTweenTakesOnlyItsPropertiesAway_Overwrite) {
  bool firstDone = false;
  stage.tween(*c, 1.0, {.to = {{Prop::X, 100}, {Prop::Y, 100}}, .ease = Ease::Linear, .onComplete = [&] {
                          firstDone = true;
                        }});
  stage.advance(500);
  // Takes x over at its present value of 50, so half way to 0 is 25. The first tween goes on with
  // y alone and still completes at 1000 ms.
  stage.tween(*c, 1.0, {.to = {{Prop::X, 0}}, .ease = Ease::Linear});
  stage.advance(500);
  EXPECT_TRUE(firstDone) << "it kept y and finished";
  EXPECT_FLOAT_EQ(c->y, 100);
  EXPECT_NEAR(c->x, 25, 1e-3) << "x now belongs to the second tween";
}

TEST_F(Tweens, TweenLeftWithNothingEndsWithoutCompleting_Overwrite) {
  bool firstDone = false;
  stage.tween(*c, 1.0,
              {.to = {{Prop::X, 100}}, .ease = Ease::Linear, .onComplete = [&] { firstDone = true; }});
  stage.advance(100);
  stage.tween(*c, 0.5, {.to = {{Prop::X, -10}}});
  // The older tween lost its sole property and is gone at once, before the clock moves again.
  EXPECT_EQ(stage.tweens().count(), 1u);
  stage.advance(2000);
  EXPECT_FALSE(firstDone);
  EXPECT_FLOAT_EQ(c->x, -10);
}

TEST_F(Tweens, CompletionChainsWithoutLosingTime_Completion) {
  std::vector<std::string> log;
  stage.tween(*c, 0.5, {.to = {{Prop::X, 100}}, .ease = Ease::Linear, .onComplete = [&] {
                          log.push_back("there");
                          stage.tween(*c, 0.5,
                                      {.to = {{Prop::X, 0}}, .ease = Ease::Linear, .onComplete = [&] {
                                         log.push_back("back");
                                       }});
                        }});
  // The first tween uses 500 ms of this step. The second starts at that moment, not at the end of
  // the step, so the remaining 250 ms take it half way from 100 back to 0.
  stage.advance(750);  // one step across the hand-over
  EXPECT_NEAR(c->x, 50, 1e-3);
  stage.advance(250);
  EXPECT_EQ(log, (std::vector<std::string>{"there", "back"}));
  EXPECT_FLOAT_EQ(c->x, 0);
}

TEST_F(Tweens, TweenStartedByTimerRunsFromTheTimersTime_Clock) {
  stage.timers().after(100, [&] { stage.tween(*c, 1.0, {.to = {{Prop::X, 100}}, .ease = Ease::Linear}); });
  // The tween starts at 100 ms, inside the step, and so has run for 500 ms. Counted from the start
  // of the step it would show 60, from its end 0.
  stage.advance(600);
  EXPECT_NEAR(c->x, 50, 1e-3);
}

TEST_F(Tweens, NeverTouchesDestroyedClip_Owner) {
  bool done = false;
  stage.tween(*c, 0.2, {.to = {{Prop::X, 100}}, .ease = Ease::Linear, .onComplete = [&] { done = true; }});
  // Nothing else holds the clip, so this destroys it in mid-tween. The tween must then vanish
  // without its completion action.
  c.reset();
  stage.advance(1000);
  EXPECT_FALSE(done);
  EXPECT_EQ(stage.tweens().count(), 0u);
}

TEST_F(Tweens, KillStopsWhereItIs_Kill) {
  const auto id = stage.tween(*c, 1.0, {.to = {{Prop::X, 100}}, .ease = Ease::Linear});
  stage.advance(300);
  stage.tweens().kill(id);
  stage.advance(1000);
  // Killing leaves the value reached at 300 ms; it neither jumps to the end nor returns to the
  // start.
  EXPECT_NEAR(c->x, 30, 1e-3);
  stage.tween(*c, 1.0, {.to = {{Prop::X, 0}}});
  // Kills by clip rather than by id, and takes effect without an advance.
  stage.tweens().killTweensOf(*c);
  EXPECT_FALSE(stage.tweens().isTweening(*c));
}

}  // namespace
