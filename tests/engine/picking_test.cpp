// Hit-testing: which clip a tap reaches through art shapes, transforms,
// visibility, input transparency, scroll windows and the input lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stage.hpp"
#include "fakes.hpp"

namespace {

using eng::Clip;
using eng::ClipDef;
using eng::Vec2;

// Every test starts from the same small scene, built in the constructor, and asks which clip a
// stage point reaches. Tests change clips in place between questions, so the order of the lines
// within a test matters.
struct Hits : ::testing::Test {
  enginetest::RecordingLog warnings;
  eng::ClipLibrary lib{warnings};
  enginetest::RectImages images;
  eng::Stage stage{lib, images, warnings};

  // Root: "floor" (box 100x50 at 0,0) under "ring" (ring 100x100 at 0,0),
  // and "group" at (300, 0) holding "inner" (box) with a tap area of its own.
  Hits() {
    define("Box", {eng::image("box", 0, 0)});
    define("Ring", {eng::image("ring", 0, 0)});
    define("Group", {eng::child("inner", "Box", 0, 0), eng::hitArea("pad", {0, 60, 50, 20})});
    define("Root", {eng::child("floor", "Box", 0, 0), eng::child("ring", "Ring", 0, 0),
                    eng::child("group", "Group", 300, 0)});
    stage.setRoot(lib.construct(stage, "Root"));
  }
  void define(std::string cls, std::vector<eng::Layer> layers) {
    ClipDef d;
    d.cls = std::move(cls);
    d.layers = std::move(layers);
    lib.define(std::move(d));
  }
  // The result of the search is dereferenced unchecked, so the path must name a clip that exists
  // at that moment.
  Clip& at(const std::string& path) { return *stage.root()->find(path); }
  // Gives the name of the clip hit, or "-" when the tap reaches nothing. For art the answer is the
  // clip that holds the image, not the image's own child.
  std::string hitName(Vec2 p) {
    Clip* c = stage.hitTest(p);
    return c ? c->name() : std::string("-");
  }
};

// Floor and ring overlap for y below 50. (50, 40) lies in the hole, 30 to 70 on both axes, and
// still on the floor; (50, 60) is in the hole too, but the floor ends at y 50.
TEST_F(Hits, TopArtTakesTheTapAndItsHoleFallsThrough_Shape) {
  EXPECT_EQ(hitName({10, 10}), "ring");
  EXPECT_EQ(hitName({50, 40}), "floor") << "inside the ring's hole";
  EXPECT_EQ(hitName({50, 60}), "-") << "hole, and below the floor";
  EXPECT_EQ(hitName({50, 90}), "ring");
  EXPECT_EQ(hitName({150, 10}), "-");
}

TEST_F(Hits, MouseEnabledFalsePassesTapsThrough_Transparency) {
  at("ring").mouseEnabled = false;
  EXPECT_EQ(hitName({10, 10}), "floor");
  // The ring was the only art here, as the floor ends at y 50.
  EXPECT_EQ(hitName({50, 90}), "-");
}

TEST_F(Hits, MouseChildrenFalseMakesTheClipTheTarget_Transparency) {
  // The group stands at x 300, so this point is (10, 10) in its own units, on the inner box.
  EXPECT_EQ(hitName({310, 10}), "inner");
  // A tap area is a target of its own; the tap bubbles on to its clip.
  Clip* area = stage.hitTest({310, 70});
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->kind(), eng::LayerKind::HitArea);
  EXPECT_EQ(area->parent(), &at("group"));
  // The children still give the group its shape, but the group itself becomes the target. Input
  // transparency, set next, takes the whole group out of reach.
  at("group").mouseChildren = false;
  EXPECT_EQ(hitName({310, 10}), "group");
  at("group").setInputTransparent(true);
  EXPECT_EQ(hitName({310, 10}), "-");
}

TEST_F(Hits, InvisibleTakesNothingButAlphaZeroDoes_Visibility) {
  at("ring").alpha = 0;
  EXPECT_EQ(hitName({10, 10}), "ring");
  at("ring").visible = false;
  EXPECT_EQ(hitName({10, 10}), "floor");
  // This hides the image inside the clip, not the clip itself. A visible clip whose only art is
  // hidden has nothing left to hit.
  at("group.inner").children().at(0)->visible = false;
  EXPECT_EQ(hitName({310, 10}), "-");
}

TEST_F(Hits, InputLockOnRootBlocksEveryTap_Lock) {
  stage.root()->setInputTransparent(true);
  // The four points would otherwise reach the ring, the floor through the hole, the inner box and
  // the tap area.
  for (Vec2 p : {Vec2{10, 10}, Vec2{50, 40}, Vec2{310, 10}, Vec2{310, 70}})
    EXPECT_EQ(stage.hitTest(p), nullptr);
  EXPECT_TRUE(stage.hitsShape(at("ring"), {10, 10})) << "shape ignores input settings";
  stage.root()->setInputTransparent(false);
  EXPECT_EQ(hitName({10, 10}), "ring");
}

TEST_F(Hits, WindowCutsItsClipWhereverItMoves_Window) {
  // The window is in the units of the group's parent and covers x 300 to 340. Once the group moves
  // to 330, its box starts there, so only x 330 to 340 can be hit: 335 is inside, while 345 is on
  // the art but cut off.
  at("group").window = eng::Rect{300, 0, 40, 40};
  EXPECT_EQ(hitName({310, 10}), "inner");
  at("group").x = 330;  // the art moves right, the window stays
  EXPECT_EQ(hitName({335, 10}), "inner");
  EXPECT_NE(hitName({345, 10}), "inner");
}

TEST_F(Hits, ScrollWindowCutsItsContent_ScrollRect) {
  // A scroll window is in the clip's own units, so it covers x 300 to 340 and y 0 to 40 on the
  // stage. That cuts off the box at x 350 and the whole tap area, which starts at y 60.
  at("group").scrollRect = eng::Rect{0, 0, 40, 40};
  EXPECT_EQ(hitName({310, 10}), "inner");
  EXPECT_EQ(hitName({350, 10}), "-");
  EXPECT_EQ(hitName({310, 70}), "-");
}

// One pose of the box, a stage point to probe and whether it should hit. When centred is set, the
// art's middle sits on the clip's origin, so at (200, 100) the box spans x 150 to 250 and y 75 to
// 125.
struct Posed {
  float x, y, scale, rotation;
  bool centred;
  Vec2 probe;
  bool hit;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Posed.
void PrintTo(const Posed& p, std::ostream* os) {
  *os << "scale " << p.scale << ", rotation " << p.rotation << ", probe (" << p.probe.x << ", " << p.probe.y
      << ")";
}

class HitTransforms : public ::testing::TestWithParam<Posed> {};

TEST_P(HitTransforms, TapsFollowTheFullTransform_Transform) {
  const Posed k = GetParam();
  enginetest::RecordingLog warnings;
  eng::ClipLibrary lib{warnings};
  enginetest::RectImages images;
  eng::Stage stage{lib, images, warnings};
  ClipDef art, holder;
  art.cls = "Art";
  art.layers = {k.centred ? eng::imageCentred("box", 0, 0) : eng::image("box", 0, 0)};
  holder.cls = "Holder";
  holder.layers = {eng::child("art", "Art", 0, 0)};
  lib.define(art);
  lib.define(holder);
  stage.setRoot(lib.construct(stage, "Holder"));
  Clip& c = *stage.root()->child("art");
  // Split between the clip and the root, so that world transforms compose.
  stage.root()->x = k.x;
  c.y = k.y;
  c.scaleX = c.scaleY = k.scale;
  c.rotation = k.rotation;
  // Comparing with the clip itself makes a hit on nothing and a hit on another clip both count as
  // a miss. At scale 0 the box has no area, so even its origin is missed.
  EXPECT_EQ(stage.hitTest(k.probe) == &c, k.hit);
  // This agreement relies on the cases turning by 0 or 90 degrees. The bounds are an upright
  // rectangle, so at a slanted angle they would also contain points beside the art.
  EXPECT_EQ(c.stageBounds().contains(k.probe), k.hit) << "bounds agree for solid art";
}

// box is 100 x 50. Rotated 90 degrees about (200, 100) it spans x 150..200
// and y 100..200.
INSTANTIATE_TEST_SUITE_P(Hits, HitTransforms,
                         ::testing::Values(Posed{200, 100, 1, 0, false, {250, 120}, true},
                                           Posed{200, 100, 1, 0, false, {199, 120}, false},
                                           Posed{200, 100, 1, 90, false, {175, 150}, true},
                                           Posed{200, 100, 1, 90, false, {250, 120}, false},
                                           Posed{200, 100, 2, 0, false, {390, 190}, true},
                                           Posed{200, 100, 2, 0, false, {390, 205}, false},
                                           Posed{200, 100, 0, 0, false, {200, 100}, false},
                                           Posed{200, 100, 1, 0, true, {160, 80}, true},
                                           Posed{200, 100, 1, 0, true, {160, 130}, false}));

// The box spans 300 to 400 by 0 to 50 and the tap area 300 to 350 by 60 to 80, which together make
// 100 by 80. Hidden parts drop out, and a hidden clip has empty bounds.
TEST_F(Hits, StageBoundsUniteVisibleLeaves_Bounds) {
  const eng::Rect b = at("group").stageBounds();
  EXPECT_FLOAT_EQ(b.x, 300);
  EXPECT_FLOAT_EQ(b.y, 0);
  EXPECT_FLOAT_EQ(b.w, 100);
  EXPECT_FLOAT_EQ(b.h, 80);
  at("group").find("pad")->visible = false;
  EXPECT_FLOAT_EQ(at("group").stageBounds().h, 50);
  at("group").visible = false;
  EXPECT_TRUE(at("group").stageBounds().empty());
}

}  // namespace
