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

// A renderer for which "box" is solid art.
struct SolidBox final : enginetest::RecordingRenderer {
  bool covers(const std::string& id, const eng::Affine& m, float alpha) const override {
    const eng::Rect r = m.mapRect({0, 0, 100, 50});
    return id == "box" && alpha == 1 && r.x <= 0 && r.y <= 0 && r.x + r.w >= 800 && r.y + r.h >= 480;
  }
  void passOver(const std::string& id) override { passed.push_back(id); }
  std::vector<std::string> passed;
};

// What a solid picture over the whole stage hides costs nothing to draw: a
// close-up over its room, the black of a move over everything.
TEST_F(Drawing, WhatASolidCoverHidesIsPassedOverNotDrawn_Cover) {
  SolidBox r;
  stage.render(r);
  EXPECT_EQ(r.names(), (std::vector<std::string>{"box", "ring", "Key", "dot"}))
      << "a small box hides nothing";
  auto cover = stage.create("Dot");
  cover->children().at(0)->image = "box";
  // The dot's art is centred at (20, 20): 1000 x 600 around the stage's middle.
  cover->scaleX = 10;
  cover->scaleY = 12;
  cover->x = 200;
  stage.root()->addChildAt(cover, 2);  // above the card, below the front dot
  stage.render(r);
  EXPECT_EQ(r.names(), (std::vector<std::string>{"box", "dot"})) << "the cover, then what lies above it";
  EXPECT_EQ(r.passed, (std::vector<std::string>{"box", "ring"}));
  cover->alpha = 0.99f;
  r.passed.clear();
  stage.render(r);
  EXPECT_EQ(r.names().size(), 5u) << "a cover one can see through hides nothing";
  EXPECT_TRUE(r.passed.empty());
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

// A screen's art is decoded before it is shown: what its layouts put on the
// stage first, and nothing that comes later, stays hidden or lies off the stage.
struct Expecting : ::testing::Test {
  enginetest::RecordingLog warnings;
  eng::ClipLibrary lib{warnings};
  enginetest::RectImages images;
  eng::Stage stage{lib, images, warnings};
  enginetest::RecordingRenderer out;

  Expecting() {
    define("Spot", 3, {eng::image("dot", 0, 0, 1, 1), eng::image("no_zoom_yet", 0, 0, 2, 3)});
    define("Panel", 1, {eng::image("ring", 0, 0)});
    define("Room", 2,
           {eng::image("box", 0, 0), eng::child("a", "Spot", 0, 0), eng::child("b", "Spot", 10, 0),
            eng::hidden(eng::image("hidden", 0, 0)), eng::placed(eng::image("clear", 0, 0), {.alpha = 0}),
            eng::keyed(eng::image("fades_in", 0, 0), {{1, {.alpha = 0}}, {9, {.alpha = 1}}}),
            eng::image("later", 0, 0, 2), eng::text("t", {0, 0, 10, 10}, {}, "words"),
            eng::hitArea("pad", {0, 0, 5, 5}), eng::child("self", "Room", 0, 0),
            eng::child("parked", "Panel", 0, -100), eng::child("half_in", "Panel", 750, 0)});
    // Root: 1 title, 2 the room, 3 the end; a bar ("box") stands on all three.
    define("Root", 3,
           {eng::image("title", 0, 0, 1, 1), eng::image("box", 0, 300, 1, 3),
            eng::child("view", "Room", 0, 0, 2, 2), eng::image("ring", 0, 0, 3, 3)});
    stage.setRoot(lib.construct(stage, "Root"));
    stage.root()->stop();
  }
  void define(std::string cls, int frames, std::vector<eng::Layer> layers) {
    ClipDef d;
    d.cls = std::move(cls);
    d.frames = frames;
    d.layers = std::move(layers);
    lib.define(std::move(d));
  }
};

TEST_F(Expecting, TheNextScreensFirstLookIsHandedToTheRenderer_Prepare) {
  stage.render(out);
  EXPECT_TRUE(out.prepared.empty());
  const uint64_t none = out.preparedGeneration;

  stage.expectFrames({2});
  stage.render(out);
  // The room's own "box" though the bar shows one: the list is what the
  // screen needs. "dot" once for both spots; the ring of the panel half in
  // view, not of the parked one.
  EXPECT_EQ(out.prepared, (std::vector<std::string>{"box", "dot", "ring"}));
  EXPECT_NE(out.preparedGeneration, none);

  const uint64_t first = out.preparedGeneration;
  stage.expectFrames({2});
  stage.render(out);
  EXPECT_NE(out.preparedGeneration, first) << "a new list is a new generation";
}

TEST_F(Expecting, ArtTheCurrentScreenShowsAlreadyIsNotAskedAgain_Prepare) {
  stage.expectFrames({3});
  stage.render(out);
  EXPECT_EQ(out.prepared, (std::vector<std::string>{"ring"})) << "the bar is drawn already";
  stage.expectFrames({});
  stage.render(out);
  EXPECT_TRUE(out.prepared.empty());
}

}  // namespace
