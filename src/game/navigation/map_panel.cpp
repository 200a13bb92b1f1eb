// The map panel: it slides down over the room from the map button and back
// up with its close button.
#include <algorithm>

#include "engine/stage.hpp"
#include "game/navigation/navigation.hpp"
#include "game/shell/ads.hpp"

namespace game {

// --- the map panel ---------------------------------------------------------------

namespace {
constexpr float kMapOpenY = 0;
constexpr float kMapClosedY = -580;
}  // namespace

void Navigation::mapTween() {
  DisabledFunc();
  // Its frame N marks room N, the room frames 4..7.
  kid("map1").gotoAndStop(std::max(1, root_.currentFrame() - 3));
  eng::TweenSpec slide;
  slide.to = {{eng::Prop::Y, kMapOpenY}};
  slide.onComplete = [this] { mapEnd(); };
  stage().tween(kid("map1"), 0.5, slide);
}

void Navigation::mapTween1() {
  DisabledFunc();
  eng::TweenSpec slide;
  slide.to = {{eng::Prop::Y, kMapClosedY}};
  slide.onComplete = [this] { mapEnd(); };
  stage().tween(kid("map1"), 0.5, slide);
}

void Navigation::mapEnd() {
  EnabledFunc();
}

void defineMapPanel(eng::ClipLibrary& lib) {
  lib.everyFrame("MapPanel", [](eng::Clip& c) { c.stop(); });
  lib.action("Symbol60_332", 1, [](eng::Clip& c) {
    c.stop();
    if (eng::Clip* button = c.child("map1")) {
      button->handCursor = true;
      button->on(eng::Pointer::Click, "map_fun", [&c](eng::PointerEvent&) {
        Ads& root = ads(c);
        root.prev();
        root.mapTween();
      });
    }
  });
  lib.action("dtrerg6_382", 1, [](eng::Clip& c) {
    c.stop();
    c.handCursor = true;
    c.on(eng::Pointer::Click, "mFun", [&c](eng::PointerEvent&) { ads(c).mapTween1(); });
  });
}

}  // namespace game
