// Timelines: the order in which layers, frame actions and every-frame
// actions run, gotos by number and label, and playing through the frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stage.hpp"
#include "fakes.hpp"

namespace {

using eng::Clip;
using eng::ClipDef;

// Tests define small clip classes, attach actions that write to log, then compare the log with the
// exact order expected. Creating a clip already runs its first frame, so tests interested in later
// ticks alone clear the log first.
struct Timeline : ::testing::Test {
  enginetest::RecordingLog warnings;
  eng::ClipLibrary lib{warnings};
  enginetest::RectImages images;
  eng::Stage stage{lib, images, warnings};
  std::vector<std::string> log;

  eng::FrameAction note(std::string what) {
    return [this, what](Clip&) { log.push_back(what); };
  }
  void define(std::string cls, int frames, std::vector<eng::Layer> layers = {},
              std::vector<std::pair<std::string, int>> labels = {}) {
    ClipDef d;
    d.cls = std::move(cls);
    d.frames = frames;
    d.layers = std::move(layers);
    d.labels = std::move(labels);
    lib.define(std::move(d));
  }
  // Whole timeline frames, however the clock lands on them.
  void frames(int n) {
    // The target is a count of shown frames, not a time. Steps of 1 ms are far shorter than a
    // frame, so the loop stops right after the wanted frame and cannot run into the next one.
    const uint64_t want = stage.framesShown() + n;
    while (stage.framesShown() < want) stage.advance(1);
  }
  std::shared_ptr<Clip> rootOf(const std::string& cls) {
    // Frame 1 has already run once when this returns, which is why PlayingWrapsPastLastFrameToOne
    // logs a "1" before its first tick. The caller gets a shared pointer to the root.
    stage.setRoot(lib.construct(stage, cls));
    return stage.root()->self();
  }
};

TEST_F(Timeline, ChildActionsRunBeforeParentAction_Lifecycle) {
  define("Leaf", 1);
  define("Mid", 1, {eng::child("leaf", "Leaf", 0, 0)});
  define("Top", 2, {eng::child("mid", "Mid", 0, 0), eng::child("other", "Leaf", 0, 0)});
  // Logging the parent's name tells the two Leaf clips apart: "leaf:mid" is the one inside Mid,
  // and "leaf:" the one directly under Top.
  lib.action("Leaf", 1, [this](Clip& c) { log.push_back("leaf:" + c.parent()->name()); });
  lib.action("Mid", 1, note("mid"));
  lib.action("Top", 1, note("top"));
  lib.everyFrame("Top", note("top.every"));

  auto top = stage.create("Top");
  // Depth first, bottom layer first: Mid's leaf, Mid, the other leaf, then Top. Within one clip
  // the frame's own action comes before the every-frame action.
  EXPECT_EQ(log, (std::vector<std::string>{"leaf:mid", "mid", "leaf:", "top", "top.every"}));
  // "other" is a layer child of Top, whose own name is empty.
  EXPECT_EQ(top->child("other")->parent(), top.get());
}

TEST_F(Timeline, SiblingsExistWhenChildActionRuns_Lifecycle) {
  define("A", 1);
  define("B", 1);
  define("P", 1, {eng::child("a", "A", 0, 0), eng::child("b", "B", 0, 0)});
  bool sawB = false;
  // "a" is the lower layer, so its action runs before that of "b". Finding "b" here means that
  // both siblings were placed before either action ran.
  lib.action("A", 1, [&](Clip& a) { sawB = a.parent() && a.parent()->child("b") != nullptr; });
  stage.create("P");
  EXPECT_TRUE(sawB);
}

TEST_F(Timeline, GotoInsideActionEntersTargetAtOnce_Lifecycle) {
  define("Panel", 5);
  lib.action("Panel", 1, [this](Clip& c) {
    log.push_back("1 before");
    // The goto is nested: frame 3's action and the every-frame action finish before this call
    // returns. Frame 1 then gets no every-frame run of its own, so "every 3" appears once and
    // there is no "every 1".
    c.gotoAndStop(3);
    log.push_back("1 after, on " + std::to_string(c.currentFrame()));
  });
  lib.action("Panel", 3, note("3"));
  lib.everyFrame("Panel", [this](Clip& c) { log.push_back("every " + std::to_string(c.currentFrame())); });

  auto p = stage.create("Panel");
  EXPECT_EQ(log, (std::vector<std::string>{"1 before", "3", "every 3", "1 after, on 3"}));
  EXPECT_EQ(p->currentFrame(), 3);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(Timeline, GotoToShownFrameOnlyChangesPlayState_Lifecycle) {
  define("Lamp", 3);
  int runs = 0;
  lib.action("Lamp", 2, [&](Clip&) { ++runs; });
  auto c = stage.create("Lamp");
  c->gotoAndStop(2);
  // The clip already shows frame 2, so this runs no action and the count stays at 1. The
  // gotoAndPlay below likewise just sets the clip playing again.
  c->gotoAndStop(2);
  EXPECT_EQ(runs, 1);
  c->gotoAndPlay(2);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(c->isPlaying());
}

TEST_F(Timeline, ChildGotoOnParentDuringCreationIsSafe_Lifecycle) {
  define("Kid", 1);
  define("Mom", 3, {eng::child("kid", "Kid", 0, 0)});
  // Kid's action runs before Mom's own first action. Mom has moved to frame 3 by the time her turn
  // comes, so "mom 1" is never logged.
  lib.action("Kid", 1, [](Clip& k) { k.parent()->gotoAndStop(3); });
  lib.action("Mom", 1, note("mom 1"));
  lib.action("Mom", 3, note("mom 3"));
  auto mom = stage.create("Mom");
  EXPECT_EQ(mom->currentFrame(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"mom 3"}));
  // Kid's layer was given no frame range and still holds its clip on frame 3.
  EXPECT_NE(mom->child("kid"), nullptr);
}

TEST_F(Timeline, LabelsAndUnknownLabelChangesNothing_Labels) {
  define("Door", 6, {}, {{"shut", 1}, {"open", 4}});
  auto d = stage.create("Door");
  EXPECT_EQ(d->currentLabel(), "shut");
  d->gotoAndStop("open");
  EXPECT_EQ(d->currentFrame(), 4);
  EXPECT_EQ(d->currentLabel(), "open");
  EXPECT_EQ(d->frameOf("open"), 4);
  // Frames count from 1, so 0 can stand for "no such label".
  EXPECT_EQ(d->frameOf("ajar"), 0);

  d->gotoAndPlay("ajar");
  // ASSERT rather than EXPECT, because the next line indexes the first warning.
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("ajar"), std::string::npos);
  EXPECT_EQ(d->currentFrame(), 4);
  // The play state is untouched too: the clip was stopped by the goto to "open", and the failed
  // gotoAndPlay does not start it.
  EXPECT_FALSE(d->isPlaying());
}

TEST_F(Timeline, FrameNumbersOutsideTheTimelineAreClamped_Goto) {
  define("Short", 4);
  auto c = stage.create("Short");
  c->gotoAndStop(99);
  EXPECT_EQ(c->currentFrame(), 4);
  c->gotoAndStop(-2);
  EXPECT_EQ(c->currentFrame(), 1);
}

TEST_F(Timeline, PlayingWrapsPastLastFrameToOne_Play) {
  define("Spin", 3);
  lib.everyFrame("Spin", [this](Clip& c) { log.push_back(std::to_string(c.currentFrame())); });
  rootOf("Spin");
  frames(5);
  // The first "1" comes from entering the clip; the five ticks add 2, 3, 1, 2, 3.
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3", "1", "2", "3"}));
}

TEST_F(Timeline, OneFrameClipThatPlaysDoesNothing_Play) {
  define("Still", 1);
  int runs = 0;
  lib.everyFrame("Still", [&](Clip&) { ++runs; });
  auto root = rootOf("Still");
  frames(4);
  EXPECT_TRUE(root->isPlaying());
  // The single run is the entry into frame 1. The clip counts as playing, yet wrapping from 1 to 1
  // is not a new entry.
  EXPECT_EQ(runs, 1);
}

TEST_F(Timeline, StopInActionHoldsTheFrame_Play) {
  define("Once", 5);
  lib.action("Once", 3, [](Clip& c) { c.stop(); });
  auto root = rootOf("Once");
  // Frame 3 is reached on the second tick; the other eight leave it there.
  frames(10);
  EXPECT_EQ(root->currentFrame(), 3);
}

TEST_F(Timeline, ClipMadeDuringTickWaitsForNextTick_Play) {
  define("Kid", 5);
  // The last argument is the frame on which the layer first appears. Mom reaches frame 2 in the
  // first tick and creates Kid, which stays on its frame 1 until the second tick, when Mom shows 3
  // and Kid 2.
  define("Mom", 5, {eng::child("kid", "Kid", 0, 0, 2)});
  auto mom = rootOf("Mom");
  frames(1);
  ASSERT_NE(mom->child("kid"), nullptr);
  EXPECT_EQ(mom->child("kid")->currentFrame(), 1);
  frames(1);
  EXPECT_EQ(mom->currentFrame(), 3);
  EXPECT_EQ(mom->child("kid")->currentFrame(), 2);
}

TEST_F(Timeline, ChildFramesBeforeParentFrameInOneTick_Lifecycle) {
  // The same order as creation: children first, bottom to top, then the parent.
  define("Kid", 5);
  define("Mom", 5, {eng::child("a", "Kid", 0, 0), eng::child("b", "Kid", 0, 0)});
  lib.everyFrame("Kid",
                 [this](Clip& c) { log.push_back(c.name() + " " + std::to_string(c.currentFrame())); });
  lib.everyFrame("Mom", [this](Clip& c) { log.push_back("mom " + std::to_string(c.currentFrame())); });
  rootOf("Mom");
  EXPECT_EQ(log, (std::vector<std::string>{"a 1", "b 1", "mom 1"}));
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a 2", "b 2", "mom 2"}));
}

// A goto made by some frame action during a tick: the clip it sends shows
// that frame for the tick, and the frame's action runs once.
struct TickGoto {
  const char* what;
  std::string actor;   // whose frame-2 action makes the goto
  std::string target;  // "mom", "a" or "b"
  bool play;
  // The full log of the tick in which the goto happens, and of the tick after it.
  std::vector<std::string> tick1, tick2;
};

// gtest finds this by argument lookup and prints the case's description instead of its raw bytes.
void PrintTo(const TickGoto& c, std::ostream* os) {
  *os << c.what;
}

// Timeline already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class GotoDuringTick : public Timeline, public ::testing::WithParamInterface<TickGoto> {};

TEST_P(GotoDuringTick, LandedFrameIsShownAndRunsOnce_Lifecycle) {
  const TickGoto& k = GetParam();
  define("Kid", 8);
  define("Mom", 8, {eng::child("a", "Kid", 0, 0), eng::child("b", "Kid", 0, 0)});
  auto each = [this, k](Clip& c) {
    // The root has no parent and an empty name, so it gets a label of its own.
    const std::string me = c.parent() ? c.name() : "mom";
    log.push_back(me + " " + std::to_string(c.currentFrame()));
    // This also ends the recursion: the target landing on frame 5 runs this same function again,
    // and 5 is not 2.
    if (me != k.actor || c.currentFrame() != 2) return;
    Clip& mom = *c.stage().root();
    Clip& to = k.target == "mom" ? mom : *mom.child(k.target);
    k.play ? to.gotoAndPlay(5) : to.gotoAndStop(5);
  };
  lib.everyFrame("Kid", each);
  lib.everyFrame("Mom", each);
  auto mom = rootOf("Mom");
  // Drops the frame 1 entries written while the root was set up.
  log.clear();
  frames(1);
  EXPECT_EQ(log, k.tick1);
  Clip& target = k.target == "mom" ? *mom : *mom->child(k.target);
  EXPECT_EQ(target.currentFrame(), 5) << "what a tick leaves is what is drawn";
  log.clear();
  frames(1);
  EXPECT_EQ(log, k.tick2);
}

// What matters is whether the target has had its turn. When Mom sends "a", it has already shown 2,
// so "a 5" is an extra entry at the end. When "a" sends "b", whose turn is still to come, "b 5"
// replaces "b 2". Mom sent by a child runs 5 at once, before "b 2", and does not step again in
// that tick. In the next tick a playing target goes on to 6, while a stopped one logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Timeline, GotoDuringTick,
    ::testing::Values(
        TickGoto{"parent plays a child on",
                 "mom",
                 "a",
                 true,
                 {"a 2", "b 2", "mom 2", "a 5"},
                 {"a 6", "b 3", "mom 3"}},
        TickGoto{"parent stops a child", "mom", "a", false, {"a 2", "b 2", "mom 2", "a 5"}, {"b 3", "mom 3"}},
        TickGoto{
            "child sends its parent", "a", "mom", true, {"a 2", "mom 5", "b 2"}, {"a 3", "b 3", "mom 6"}},
        TickGoto{"lower child sends the upper",
                 "a",
                 "b",
                 true,
                 {"a 2", "b 5", "mom 2"},
                 {"a 3", "b 6", "mom 3"}}));

TEST_F(Timeline, ClipTakenOffStageDuringTickDoesNotMove_Play) {
  define("Kid", 5);
  define("Mom", 1, {eng::child("a", "Kid", 0, 0), eng::child("b", "Kid", 0, 0)});
  lib.everyFrame("Kid", [](Clip& k) {
    // "a" takes its turn before "b", so "b" is removed after the tick has begun but before it
    // would have moved.
    if (k.name() == "a" && k.currentFrame() == 2) k.parent()->removeChild(*k.parent()->child("b"));
  });
  auto mom = rootOf("Mom");
  // A shared pointer keeps the clip alive after its parent lets go, so its frame and parent can
  // still be read.
  auto b = mom->child("b")->self();
  frames(1);
  EXPECT_EQ(mom->child("a")->currentFrame(), 2);
  EXPECT_EQ(b->currentFrame(), 1);
  EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(Timeline, UnknownLayerClassBecomesEmptyNamedClip_Library) {
  define("Room", 1, {eng::child("ghost", "NoSuchClass", 5, 6)});
  auto room = stage.create("Room");
  EXPECT_TRUE(warnings.mentions("NoSuchClass"));
  Clip* ghost = room->child("ghost");
  ASSERT_NE(ghost, nullptr);
  EXPECT_FALSE(ghost->isLeaf());
  EXPECT_TRUE(ghost->children().empty());
  EXPECT_EQ(ghost->x, 5);
}

TEST_F(Timeline, CreateUnknownClassGivesNothing_Library) {
  // Unlike a layer of unknown class, a direct create gives back null and leaves the caller to
  // check.
  EXPECT_EQ(stage.create("Nowhere"), nullptr);
  EXPECT_TRUE(warnings.mentions("Nowhere"));
}

TEST_F(Timeline, FactoryBuildsSubclassAndLabelActionsAttach_Library) {
  // The inherited constructors let the factory pass on the stage and definition. An override of
  // runFrameAction has to call the base version, or the actions registered in the library would
  // not run.
  struct Counter : Clip {
    using Clip::Clip;
    int entered = 0;
    void runFrameAction() override {
      ++entered;
      Clip::runFrameAction();
    }
  };
  define("Count", 4, {}, {{"go", 2}});
  lib.factory("Count", [](eng::Stage& s, const ClipDef* d) { return std::make_shared<Counter>(s, d); });
  lib.action("Count", "go", note("go"));
  auto c = stage.create("Count");
  c->gotoAndStop("go");
  // Two entries: frame 1 at creation, though it has no action, and frame 2 by the goto. The cast
  // holds because the factory registered for "Count" makes a Counter.
  EXPECT_EQ(static_cast<Counter&>(*c).entered, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"go"}));
  EXPECT_EQ(c->className(), "Count");
}

TEST_F(Timeline, RootReachableFromUnattachedClip_Tree) {
  define("Ads", 1);
  define("Spark", 1);
  rootOf("Ads");
  auto spark = stage.create("Spark");
  EXPECT_EQ(spark->parent(), nullptr);
  // With no parent chain to climb, root() gives the stage's root.
  EXPECT_EQ(spark->root(), stage.root());
}

}  // namespace
