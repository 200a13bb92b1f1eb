// Pointer events: press and release bubbling from the target, clicks to the
// clip that holds both ends of a tap, handler keys, and handlers that change
// the tree under the dispatch.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/stage.hpp"
#include "fakes.hpp"

namespace {

using eng::Clip;
using eng::ClipDef;
using eng::Pointer;
using eng::PointerEvent;
using eng::Vec2;

// Root (Screen): "panel" holding "a" at (0,0) and "b" at (200,0), each a
// 100x50 box; "other" at (0,300). Nothing at (600,400).
struct Taps : ::testing::Test {
  // Library and stage are handed the members declared above them, so the order of these fields
  // matters.
  enginetest::RecordingLog warnings;
  eng::ClipLibrary lib{warnings};
  enginetest::RectImages images;
  eng::Stage stage{lib, images, warnings};
  // Handlers append one line each as they run, so comparing the whole list checks their order as
  // well as their number.
  std::vector<std::string> log;

  Taps() {
    define("Button", 1, {eng::image("box", 0, 0)});
    define("Panel", 1, {eng::child("a", "Button", 0, 0), eng::child("b", "Button", 200, 0)});
    // The panel lives on frame 1 only, while "other" stands on both frames. Sending the root to
    // frame 2 is how tests discard the panel with its buttons.
    define("Screen", 2, {eng::child("panel", "Panel", 0, 0, 1, 1), eng::child("other", "Button", 0, 300)});
    auto root = lib.construct(stage, "Screen");
    // The log prints clip names, and no layer gives the root one.
    root->setName("root");
    stage.setRoot(root);
    // Holds the two-frame root on frame 1, where the panel is.
    stage.root()->stop();
  }
  void define(std::string cls, int frames, std::vector<eng::Layer> layers) {
    ClipDef d;
    d.cls = std::move(cls);
    d.frames = frames;
    d.layers = std::move(layers);
    lib.define(std::move(d));
  }
  // Paths start below the root, so the root needs a word of its own. Other paths must exist, as
  // the result is dereferenced.
  Clip& at(const std::string& path) { return path == "root" ? *stage.root() : *stage.root()->find(path); }
  // Logs the event kind, then the clip whose handler runs, "<" and the target: "press panel<a" is
  // the panel hearing a press on a. A key other than the default is added at the end.
  void record(const std::string& path, Pointer type, const std::string& key = "log") {
    at(path).on(type, key, [this, key](PointerEvent& e) {
      const char* kind = e.type == Pointer::Press     ? "press"
                         : e.type == Pointer::Release ? "release"
                                                      : "click";
      log.push_back(std::string(kind) + " " + e.currentTarget->name() + "<" + e.target->name() +
                    (key == "log" ? "" : " " + key));
    });
  }
  void recordAll(Pointer type) {
    for (const char* p : {"root", "panel", "panel.a", "panel.b", "other"}) record(p, type);
  }
  void tap(Vec2 down, Vec2 up) {
    stage.pointerDown(down);
    stage.pointerUp(up);
  }
};

TEST_F(Taps, PressBubblesFromTargetThroughEveryAncestor_Press) {
  recordAll(Pointer::Press);
  stage.pointerDown({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"press a<a", "press panel<a", "press root<a"}));
  EXPECT_TRUE(stage.pointerIsDown());
  stage.pointerUp({10, 10});
  EXPECT_FALSE(stage.pointerIsDown());
}

TEST_F(Taps, HandlersRunInAttachOrderAndOnceEach_Handlers) {
  record("panel.a", Pointer::Press, "first");
  record("panel.a", Pointer::Press, "second");
  record("panel.a", Pointer::Press, "first");  // already there: changes nothing
  stage.pointerDown({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"press a<a first", "press a<a second"}));
  // Removing by key takes away that handler alone; the second one still answers the next press.
  at("panel.a").off(Pointer::Press, "first");
  EXPECT_FALSE(at("panel.a").hasHandler(Pointer::Press, "first"));
  log.clear();
  stage.pointerDown({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"press a<a second"}));
}

// Where the pointer goes down and up, and the log lines expected in bubbling order; an empty list
// means no click.
struct ClickCase {
  Vec2 down, up;
  std::vector<std::string> clicks;
};

class Clicks : public Taps, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Clicks, ClickGoesToTheCommonAncestorOfBothEnds_Click) {
  recordAll(Pointer::Click);
  tap(GetParam().down, GetParam().up);
  EXPECT_EQ(log, GetParam().clicks);
}

// Both ends on a make a the target. From a to b the nearest clip holding both is the panel, and
// from a to "other" it is the root. An end at (600, 400) hits nothing, so there is no click, not
// even for the root.
INSTANTIATE_TEST_SUITE_P(
    Taps, Clicks,
    ::testing::Values(ClickCase{{10, 10}, {90, 40}, {"click a<a", "click panel<a", "click root<a"}},
                      ClickCase{{10, 10}, {210, 10}, {"click panel<panel", "click root<panel"}},
                      ClickCase{{10, 10}, {10, 310}, {"click root<root"}},
                      ClickCase{{10, 10}, {600, 400}, {}}, ClickCase{{600, 400}, {10, 10}, {}}));

TEST_F(Taps, ReleaseGoesToTheClipUnderThePointer_Release) {
  recordAll(Pointer::Release);
  // The press was on a, yet only b and its ancestors hear the release.
  tap({10, 10}, {210, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"release b<b", "release panel<b", "release root<b"}));
}

TEST_F(Taps, InputLockBetweenPressAndReleaseStopsTheClick_Lock) {
  recordAll(Pointer::Click);
  recordAll(Pointer::Release);
  stage.pointerDown({10, 10});
  // With the root locked, the release finds no target, so neither a release nor a click is sent.
  stage.root()->setInputTransparent(true);
  stage.pointerUp({10, 10});
  EXPECT_TRUE(log.empty());
}

TEST_F(Taps, RemovingTheTargetInsideItsHandlerIsSafe_Dispatch) {
  auto spare = stage.create("Button");
  spare->setName("spare");
  spare->x = 500;
  stage.root()->addChild(spare);
  Clip* raw = spare.get();
  spare.reset();  // the root holds the only reference now
  record("root", Pointer::Press);
  // The first handler drops the root's reference to the clip while its event is still being
  // handled. The second handler must still run and read the clip's name, and the press must still
  // bubble to the root. No click follows, though both ends are at the same point.
  raw->on(Pointer::Press, "go",
          [](PointerEvent& e) { e.currentTarget->parent()->removeChild(*e.currentTarget); });
  raw->on(Pointer::Press, "after", [this](PointerEvent& e) { log.push_back("after " + e.target->name()); });
  recordAll(Pointer::Click);
  tap({510, 10}, {510, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"after spare", "press root<spare"}));
  EXPECT_EQ(stage.root()->child("spare"), nullptr);
}

TEST_F(Taps, DiscardedAncestorsMissTheRestOfTheBubble_Dispatch) {
  recordAll(Pointer::Click);
  // The logging handler was attached first, so a's line is written before this one discards the
  // panel. The panel then misses the event, while the root, which was not discarded, still gets
  // it.
  at("panel.a").on(Pointer::Click, "leave", [this](PointerEvent&) { stage.root()->gotoAndStop(2); });
  tap({10, 10}, {10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"click a<a", "click root<a"}));
  EXPECT_EQ(stage.root()->child("panel"), nullptr);
}

TEST_F(Taps, PressTargetGoneBeforeReleaseGivesNoClick_Click) {
  recordAll(Pointer::Click);
  stage.pointerDown({10, 10});
  stage.root()->gotoAndStop(2);
  // The release lands on "other". Had a still been there, this would be a click on the root, the
  // clip holding both ends.
  stage.pointerUp({10, 310});
  EXPECT_TRUE(log.empty());
}

}  // namespace
