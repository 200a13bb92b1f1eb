// Behaviour of the shell's own clips: the loader, the story, the screen fade
// and the small animations that hold the input lock while they play.
#include <array>

#include "engine/stage.hpp"
#include "game/shell/ads.hpp"

namespace game {

namespace {

constexpr double kLoaderHoldMs = 5000;
constexpr int kLoaderLastFrame = 250;
constexpr int kStoryLastFrame = 193;

// Clips that rest on frame 1 and, played from frame 2, hold the input lock.
struct LockedAnimation {
  const char* cls;
  int unlockFrame;
  int endFrame;
  bool backToFirst;       // at the end: back to frame 1, else stay
  bool inputTransparent;  // taps pass through the clip itself
};

constexpr std::array<LockedAnimation, 5> kLockedAnimations{{
    {"Symbol189_252", 27, 28, true, false},
    {"Symbol397_254", 31, 32, true, false},
    {"Symbol397copy2_226", 43, 44, true, false},
    {"darf_350", 5, 6, false, true},
    {"darf_46", 9, 10, false, true},
}};

void defineLockedAnimations(eng::ClipLibrary& lib) {
  for (const LockedAnimation& a : kLockedAnimations) {
    lib.action(a.cls, 1, [a](eng::Clip& c) {
      c.stop();
      if (a.inputTransparent) c.mouseEnabled = false;
    });
    lib.action(a.cls, 2, [](eng::Clip& c) { ads(c).DisabledFunc(); });
    lib.action(a.cls, a.unlockFrame, [](eng::Clip& c) { ads(c).EnabledFunc(); });
    lib.action(a.cls, a.endFrame, [a](eng::Clip& c) {
      if (a.backToFirst) {
        c.gotoAndStop(1);
      } else {
        c.stop();
      }
    });
  }
}

void defineLoader(eng::ClipLibrary& lib) {
  lib.action("Symbol1copy173_1", 1, [](eng::Clip& c) {
    c.stop();
    std::weak_ptr<eng::Clip> weak = c.self();
    c.stage().timers().after(
        kLoaderHoldMs,
        [weak] {
          if (auto l = weak.lock()) l->gotoAndPlay(2);
        },
        &c);
  });
  lib.action("Symbol1copy173_1", kLoaderLastFrame, [](eng::Clip& c) {
    c.stop();
    ads(c).gotoAndStop("playpage");
  });
}

void defineStory(eng::ClipLibrary& lib) {
  lib.action("Symbol206_54", 1, [](eng::Clip& c) { c.play(); });
  lib.action("Symbol206_54", kStoryLastFrame, [](eng::Clip& c) {
    c.stop();
    if (eng::Clip* next = c.child("next_btn")) {
      next->handCursor = true;
      next->on(eng::Pointer::Press, "nxtpage", [&c](eng::PointerEvent& e) { ads(c).nxtpage(e); });
    }
  });
}

// Nothing in normal play runs it: a game ends at the archery targets.
void defineEndAnimation(eng::ClipLibrary& lib) {
  constexpr const char* cls = "Symbol113_414";
  lib.action(cls, 1, [](eng::Clip& c) { c.stop(); });
  lib.action(cls, 2, [](eng::Clip& c) {
    Ads& root = ads(c);
    root.DisabledFunc();
    root.kid("Left_btn").visible = false;
    root.kid("Right_btn").visible = false;
  });
  lib.action(cls, 42, [](eng::Clip& c) { ads(c).allremovedfuns(); });
  lib.action(cls, 43, [](eng::Clip& c) {
    c.stop();
    Ads& root = ads(c);
    root.EnabledFunc();
    root.gotoAndStop("finalpages");
  });
}

void defineSmallClips(eng::ClipLibrary& lib) {
  lib.action("Symbol1copy6_266", 38, [](eng::Clip& c) {
    c.stop();
    if (eng::Clip* p = c.parent()) p->gotoAndStop(1);
  });
  // Every rating button, wherever it stands: where the device has no rating
  // service it would do nothing, so it is not shown.
  lib.action("RateButton", 1, [](eng::Clip& c) { c.visible = ads(c).links.ratingShown(); });
  lib.action("Symbol124_256", 1, [](eng::Clip& c) { c.setInputTransparent(true); });
  lib.action("darf_353", 1, [](eng::Clip& c) { c.setInputTransparent(false); });
  lib.action("Symbol373copy_229", 1, [](eng::Clip& c) {
    c.handCursor = true;
    c.on(eng::Pointer::Click, "closeItemView", [&c](eng::PointerEvent&) {
      if (eng::Clip* view = ads(c).child("inerwind")) view->gotoAndStop(1);
    });
  });
  lib.action("Symbol6copy5_421", 1, [](eng::Clip& c) {
    c.stop();
    ads(c).isConnectionOn();
  });
  lib.action("Symbol1copy41_13", 1, [](eng::Clip& c) {
    if (eng::Clip* ok = c.child("okBtn")) {
      ok->handCursor = true;
      ok->on(eng::Pointer::Click, "okExit", [&c](eng::PointerEvent&) { ads(c).platform().lifecycle.exit(); });
    }
  });
}

}  // namespace

void defineSoundPanel(eng::ClipLibrary& lib);

void defineShellBehaviour(eng::ClipLibrary& lib) {
  Ads::defineBehaviour(lib);
  defineLockedAnimations(lib);
  defineLoader(lib);
  defineStory(lib);
  defineEndAnimation(lib);
  defineSmallClips(lib);
  defineSoundPanel(lib);
}

}  // namespace game
