// Layers: children that live on spans of their parent's frames, their
// stacking order, keyframed places, and what discarding a child means.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stage.hpp"
#include "fakes.hpp"

namespace {

using eng::Clip;
using eng::ClipDef;

// The fixture's members build on one another: the library takes the log, and the stage takes the
// library, the images and the log. C++ makes members in declaration order and destroys them in
// reverse, so this order has to stay. Each test first defines its clip classes and then creates
// clips from them.
struct Layers : ::testing::Test {
  enginetest::RecordingLog warnings;
  eng::ClipLibrary lib{warnings};
  enginetest::RectImages images;
  eng::Stage stage{lib, images, warnings};

  void define(std::string cls, int frames, std::vector<eng::Layer> layers = {}) {
    ClipDef d;
    d.cls = std::move(cls);
    d.frames = frames;
    d.layers = std::move(layers);
    lib.define(std::move(d));
  }
  // Lists names in child order, which is stacking order: index 0 lies at the bottom and the last
  // name on top.
  static std::vector<std::string> names(const Clip& c) {
    std::vector<std::string> out;
    for (const auto& k : c.children()) out.push_back(k->name());
    return out;
  }
};

TEST_F(Layers, SpanCreatesKeepsAndDiscards_Span) {
  define("Kid", 1);
  // The last two arguments are a layer's first and last frame. The kid lives on frames 1 to 2 and
  // the label on 2 to 3, so frame 1 shows the kid, frame 2 both and frame 3 the label alone.
  define("Room", 4,
         {eng::child("kid", "Kid", 0, 0, 1, 2), eng::text("label", {0, 0, 50, 20}, {}, "hi", 2, 3)});
  int kidsMade = 0;
  // An action on frame 1 runs for each new kid, so the count tells how many instances were made.
  lib.action("Kid", 1, [&](Clip&) { ++kidsMade; });
  auto room = stage.create("Room");
  // This reference keeps the first kid alive after the room lets go of it. The checks on the
  // discarded clip need that, and so does the later comparison: a freed address could be reused by
  // the new kid.
  auto kid = room->child("kid")->self();
  EXPECT_EQ(room->child("label"), nullptr);

  room->gotoAndStop(2);
  EXPECT_EQ(room->child("kid"), kid.get()) << "same instance across its span";
  ASSERT_NE(room->child("label"), nullptr);
  EXPECT_EQ(room->child("label")->text, "hi");

  room->gotoAndStop(3);
  EXPECT_EQ(room->child("kid"), nullptr);
  EXPECT_TRUE(kid->discarded());
  EXPECT_EQ(kid->parent(), nullptr);

  room->gotoAndStop(1);
  ASSERT_NE(room->child("kid"), nullptr);
  EXPECT_NE(room->child("kid"), kid.get()) << "a new showing makes a new instance";
  EXPECT_EQ(kidsMade, 2);
  EXPECT_EQ(room->child("label"), nullptr);
}

TEST_F(Layers, DiscardedChildTimersAndTweensNeverFire_Span) {
  define("Kid", 1);
  define("Room", 3, {eng::child("kid", "Kid", 0, 0, 1, 1)});
  int fired = 0;
  // All the work below is tied to the kid: the timers through their last argument, the tween
  // through the clip it moves.
  lib.action("Kid", 1, [&](Clip& k) {
    auto& s = k.stage();
    s.timers().after(
        100, [&] { ++fired; }, &k);
    s.timers().every(
        50, [&] { ++fired; }, &k);
    s.timers().eachFrame([&] { ++fired; }, &k);
    s.tween(k, 0.5, {.to = {{eng::Prop::X, 100}}, .ease = eng::Ease::Linear, .onComplete = [&] { ++fired; }});
  });
  auto room = stage.create("Room");
  stage.setRoot(room);
  auto kid = room->child("kid")->self();
  // The kid's span ends at frame 1, so this discards it before any time has passed. The advance
  // then goes well beyond the delays of 100 and 50.
  room->gotoAndStop(2);
  stage.advance(1000);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(kid->x, 0);
  EXPECT_EQ(stage.timers().count(), 0u) << "the dead timers are dropped";
  EXPECT_EQ(stage.tweens().count(), 0u);
}

TEST_F(Layers, RemovedByCodeOnlyDetaches_Span) {
  define("Kid", 1);
  define("Room", 4, {eng::child("kid", "Kid", 0, 0, 1, 2)});
  auto room = stage.create("Room");
  stage.setRoot(room);
  auto kid = room->child("kid")->self();
  int fired = 0;
  stage.timers().after(
      10, [&] { ++fired; }, kid.get());
  // Removal by code is not the end of a span: the clip loses its place in the room but is not
  // discarded, so the timer it owns still fires.
  room->removeChild(*kid);
  EXPECT_FALSE(kid->discarded());
  room->gotoAndStop(2);
  EXPECT_EQ(room->child("kid"), nullptr) << "not made again while its span lasts";
  stage.advance(20);
  EXPECT_EQ(fired, 1);
  // Frame 4 lies outside the span of 1 to 2, so going back to frame 1 enters the span afresh and
  // the layer makes a new kid.
  room->gotoAndStop(4);
  room->gotoAndStop(1);
  EXPECT_NE(room->child("kid"), nullptr) << "a new span makes it again";
}

TEST_F(Layers, DeclaredOrderCodeChildrenOnTopAndSetChildIndex_Stacking) {
  define("Kid", 1);
  define("Room", 2,
         {eng::image("floor", 0, 0), eng::child("chair", "Kid", 0, 0, 2), eng::image("lamp", 0, 0)});
  auto room = stage.create("Room");
  // Only two children exist on frame 1, because the chair starts at frame 2; the lamp is therefore
  // at index 1.
  room->children()[0]->setName("floor");
  room->children()[1]->setName("lamp");
  auto cat = stage.create("Kid");
  cat->setName("cat");
  room->addChild(cat);
  EXPECT_EQ(names(*room), (std::vector<std::string>{"floor", "lamp", "cat"}));

  // The chair arrives late but takes its declared place between floor and lamp, below the cat that
  // code added.
  room->gotoAndStop(2);
  EXPECT_EQ(names(*room), (std::vector<std::string>{"floor", "chair", "lamp", "cat"}));

  room->setChildIndex(*cat, 0);
  EXPECT_EQ(names(*room), (std::vector<std::string>{"cat", "floor", "chair", "lamp"}));
  EXPECT_EQ(room->childIndex(*cat), 0u);

  auto dog = stage.create("Kid");
  dog->setName("dog");
  // Index 2 is counted in the list before the insertion, cat, floor, chair, lamp, so the dog lands
  // just below the chair.
  room->addChildAt(dog, 2);
  EXPECT_EQ(names(*room), (std::vector<std::string>{"cat", "floor", "dog", "chair", "lamp"}));
  room->addChild(cat);  // re-adding moves it to the top
  EXPECT_EQ(names(*room), (std::vector<std::string>{"floor", "dog", "chair", "lamp", "cat"}));
}

TEST_F(Layers, BroughtToFrontLayerChildStaysALayerChild_Stacking) {
  define("Kid", 1);
  define("Room", 4, {eng::child("kid", "Kid", 0, 0, 1, 2), eng::child("lamp", "Kid", 0, 0)});
  int kidsMade = 0;
  // Both layers use the class Kid, so the action counts by name; the comparison adds 1 for the kid
  // and 0 for the lamp.
  lib.action("Kid", 1, [&](Clip& k) { kidsMade += k.name() == "kid"; });
  auto room = stage.create("Room");
  auto kid = room->child("kid")->self();
  room->addChild(kid);
  EXPECT_EQ(names(*room), (std::vector<std::string>{"lamp", "kid"}));

  room->gotoAndStop(2);
  EXPECT_EQ(room->child("kid"), kid.get()) << "still its layer's own child";
  room->gotoAndStop(3);
  EXPECT_TRUE(kid->discarded()) << "it leaves with its span";
  EXPECT_EQ(room->child("kid"), nullptr);
  room->gotoAndStop(1);
  EXPECT_EQ(names(*room), (std::vector<std::string>{"kid", "lamp"})) << "made once, in its declared place";
  EXPECT_EQ(kidsMade, 2);
}

TEST_F(Layers, AddingAnAncestorIsRefused_Tree) {
  define("Kid", 1);
  define("Room", 1, {eng::child("kid", "Kid", 0, 0)});
  auto room = stage.create("Room");
  // Accepting this would make the room a descendant of itself. The call is refused with a warning,
  // and the room stays without a parent.
  room->child("kid")->addChild(room);
  EXPECT_TRUE(warnings.mentions("ancestor"));
  EXPECT_EQ(room->parent(), nullptr);
}

TEST_F(Layers, FindFollowsDottedNames_Tree) {
  define("Dial", 1, {eng::hitArea("knob", {0, 0, 10, 10})});
  define("Lock", 1, {eng::child("dial", "Dial", 0, 0)});
  define("Panel", 1, {eng::child("lock", "Lock", 0, 0)});
  auto p = stage.create("Panel");
  // Each dot goes one level down. A name missing on the way, or an empty path, gives null.
  ASSERT_NE(p->find("lock.dial.knob"), nullptr);
  EXPECT_EQ(p->find("lock.dial.knob")->kind(), eng::LayerKind::HitArea);
  EXPECT_EQ(p->find("lock.nope.knob"), nullptr);
  EXPECT_EQ(p->find(""), nullptr);
}

// One case: the frame to show, the ease set on the first key, and the x and alpha expected there.
struct KeyCase {
  int frame;
  float ease;
  float x;
  float alpha;
};

class Keyframes : public Layers, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keyframes, PlaceInterpolatedPerFrame_Keys) {
  const KeyCase k = GetParam();
  eng::Place a, b;
  b.x = 100;
  b.alpha = 0;
  define("Fade", 15, {eng::keyed(eng::image("box", 0, 0), {{1, a, k.ease}, {11, b, 0}})});
  auto c = stage.create("Fade");
  c->gotoAndStop(k.frame);
  const Clip& art = *c->children().at(0);
  EXPECT_NEAR(art.x, k.x, 1e-4);
  EXPECT_NEAR(art.alpha, k.alpha, 1e-4);
}

// Frame 6 is halfway between the keys, (6 - 1) / (11 - 1) = 0.5. Ease 0 gives x 50, ease 1 runs
// ahead to 75 and ease -1 lags at 25. The ease does not shift the key at frame 11, and frame 15
// holds that last key's values.
INSTANTIATE_TEST_SUITE_P(Layers, Keyframes,
                         ::testing::Values(KeyCase{1, 0, 0, 1}, KeyCase{6, 0, 50, 0.5f},
                                           KeyCase{6, 1, 75, 0.25f}, KeyCase{6, -1, 25, 0.75f},
                                           KeyCase{11, 0.5f, 100, 0}, KeyCase{15, 0, 100, 0}));

TEST_F(Layers, KeyedLayerFollowsThePlayhead_Keys) {
  eng::Place a, b;
  b.y = 30;
  define("Slide", 4, {eng::keyed(eng::image("box", 0, 0), {{1, a, 0}, {4, b, 0}})});
  stage.setRoot(stage.create("Slide"));
  const Clip& art = *stage.root()->children().at(0);
  std::vector<float> ys{art.y};
  // Steps of 1 keep the loop from running past a frame unseen, and y is noted only when the frame
  // count moves. From y 0 at frame 1 to 30 at frame 4, each frame adds 10.
  while (stage.framesShown() < 3) {
    const auto before = stage.framesShown();
    stage.advance(1);
    if (stage.framesShown() != before) ys.push_back(art.y);
  }
  EXPECT_EQ(ys, (std::vector<float>{0, 10, 20, 30}));
}

}  // namespace
