// Drawing: the walk order, world transforms and alpha, glow handed to the
// art below a glowing clip, and what is left out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/stage.hpp"
#include "fakes.hpp"

namespace {

using eng::Clip;
using eng::ClipDef;

struct Scene {
  enginetest::RecordingLog warnings;
  eng::ClipLibrary lib{warnings};
  enginetest::RectImages images;
  eng::Stage stage{lib, images, warnings};
  enginetest::RecordingRenderer out;

  // Root: "back" (box), "card" at (100, 50) holding "face" (ring) and a
  // caption, a tap area that draws nothing; "front" (dot) on top.
  Scene() {
    define("Card", {eng::image("ring", 0, 0), eng::text("caption", {0, 100, 80, 20}, {}, "Key"),
                    eng::hitArea("pad", {0, 0, 10, 10})});
    define("Dot", {eng::imageCentred("dot", 20, 20)});
    define("Root",
           {eng::image("box", 0, 0), eng::child("card", "Card", 100, 50), eng::child("front", "Dot", 0, 0)});
    stage.setRoot(lib.construct(stage, "Root"));
  }
  void define(std::string cls, std::vector<eng::Layer> layers) {
    ClipDef d;
    d.cls = std::move(cls);
    d.layers = std::move(layers);
    lib.define(std::move(d));
  }
  Clip& card() { return *stage.root()->child("card"); }
};

struct Drawing : ::testing::Test, Scene {};

TEST_F(Drawing, LeavesDrawnBottomToTopAndTapAreasNot_Order) {
  stage.render(out);
  EXPECT_EQ(out.names(), (std::vector<std::string>{"box", "ring", "Key", "dot"}));
}

TEST_F(Drawing, EachRenderIsOneFrameWithOneBeginAndEnd_Order) {
  // The platform's loops call render and nothing else: begin clears the
  // output and end counts a frame, so either one twice would be a fault.
  for (int frame = 1; frame <= 3; ++frame) {
    stage.render(out);
    EXPECT_EQ(out.begins, frame);
    EXPECT_EQ(out.ends, frame);
  }
  EXPECT_EQ(out.names().size(), 4u) << "only the last frame's drawing";
}

TEST_F(Drawing, TransformsAndAlphaMultiplyDown_World) {
  stage.root()->alpha = 0.5f;
  card().alpha = 0.5f;
  card().scaleX = 2;
  card().children().at(0)->x = 10;
  stage.render(out);
  const auto* ring = out.find("ring");
  ASSERT_NE(ring, nullptr);
  EXPECT_FLOAT_EQ(ring->alpha, 0.25f);
  const eng::Vec2 p = ring->toStage.apply({5, 5});
  EXPECT_FLOAT_EQ(p.x, 100 + 2 * (10 + 5));
  EXPECT_FLOAT_EQ(p.y, 55);
  EXPECT_FLOAT_EQ(out.find("box")->alpha, 0.5f);
}

TEST_F(Drawing, CentredImageDrawnFromItsCentre_World) {
  stage.render(out);
  const eng::Vec2 topLeft = out.find("dot")->toStage.apply({0, 0});
  EXPECT_FLOAT_EQ(topLeft.x, 15);
  EXPECT_FLOAT_EQ(topLeft.y, 15);
}

TEST_F(Drawing, HiddenAndClearSubtreesAreSkipped_Skip) {
  card().alpha = 0;
  stage.root()->child("front")->visible = false;
  stage.render(out);
  EXPECT_EQ(out.names(), (std::vector<std::string>{"box"}));
}

TEST_F(Drawing, GlowReachesEveryImageBelowTheGlowingClipOnly_Glow) {
  eng::Glow g;
  g.color = 0xFFCC00;
  g.strength = 3;
  card().glow = g;
  stage.render(out);
  EXPECT_TRUE(out.find("ring")->glowing);
  EXPECT_EQ(out.find("ring")->glow, g);
  EXPECT_FALSE(out.find("box")->glowing);
  EXPECT_FALSE(out.find("dot")->glowing);
}

TEST_F(Drawing, ScrollWindowWrapsItsContent_ScrollRect) {
  card().scrollRect = eng::Rect{0, 0, 50, 40};
  stage.render(out);
  EXPECT_EQ(out.names(), (std::vector<std::string>{"box", "push", "ring", "Key", "pop", "dot"}));
  const eng::Rect r = out.find("push")->rect;
  EXPECT_FLOAT_EQ(r.x, 100);
  EXPECT_FLOAT_EQ(r.y, 50);
  EXPECT_FLOAT_EQ(r.w, 50);
  EXPECT_FLOAT_EQ(r.h, 40);
}

// A window belongs to the parent's units: it stays put as the clip moves.
TEST_F(Drawing, WindowStaysPutWhileItsClipMoves_Window) {
  card().window = eng::Rect{90, 40, 50, 40};
  card().x = 60;
  stage.render(out);
  EXPECT_EQ(out.names(), (std::vector<std::string>{"box", "push", "ring", "Key", "pop", "dot"}));
  const eng::Rect r = out.find("push")->rect;
  EXPECT_FLOAT_EQ(r.x, 90);
  EXPECT_FLOAT_EQ(r.y, 40);
  EXPECT_FLOAT_EQ(r.w, 50);
  EXPECT_FLOAT_EQ(r.h, 40);
}

// The loop presents a frame only when the stamp moves: every change that
// shows must move it, and what does not show must not.
TEST_F(Drawing, PictureStampMovesWithEveryVisibleChange_Stamp) {
  struct Change {
    const char* what;
    std::function<void(Scene&)> make;
    bool shows;
  };
  const std::vector<Change> changes{
      {"a clip moves", [](Scene& t) { t.card().x += 1; }, true},
      {"a clip turns", [](Scene& t) { t.card().rotation = 3; }, true},
      {"alpha", [](Scene& t) { t.card().alpha = 0.9f; }, true},
      {"hidden", [](Scene& t) { t.stage.root()->child("front")->visible = false; }, true},
      {"a text", [](Scene& t) { t.card().child("caption")->text = "Kex"; }, true},
      {"a text's colour", [](Scene& t) { t.card().child("caption")->textStyle.color = 1; }, true},
      {"an image", [](Scene& t) { t.card().children().at(0)->image = "box"; }, true},
      {"a glow", [](Scene& t) { t.card().glow = eng::Glow{}; }, true},
      {"a scroll window",
       [](Scene& t) {
         t.card().scrollRect = eng::Rect{0, 0, 50, 40};
       },
       true},
      {"a child added", [](Scene& t) { t.stage.root()->addChild(t.stage.create("Dot")); }, true},
      {"restacked", [](Scene& t) { t.stage.root()->setChildIndex(t.card(), 0); }, true},
      {"time passes", [](Scene& t) { t.stage.advance(1000); }, false},
      {"a tap area grows", [](Scene& t) { t.card().child("pad")->box.w = 50; }, false},
      {"a hidden clip moves", [](Scene& t) { t.stage.root()->child("front")->x = 5; }, false},
  };
  for (const Change& c : changes) {
    Scene t;
    if (!c.shows) t.stage.root()->child("front")->visible = false;  // what hides shows no change
    const uint64_t before = t.stage.pictureStamp();
    c.make(t);
    EXPECT_EQ(t.stage.pictureStamp() != before, c.shows) << c.what;
  }
}

}  // namespace
