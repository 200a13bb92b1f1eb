// The archery clip and the bow mount. The clip keeps nothing between
// showings: its frame-1 action finds its state again from the flags (no
// bow, mounted, first target hit, won).
#include "game/puzzles/archery.hpp"

#include <memory>

#include "engine/stage.hpp"
#include "game/items.hpp"
#include "game/shell/ads.hpp"
#include "game/shop/shop.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {

using namespace archery;

constexpr int kBow = itemId(kMount.bow);
constexpr int kArrows = itemId(kArrowsItem);
constexpr const Shot& kFirst = kShots[0];
constexpr const Shot& kSecond = kShots[1];
constexpr int kUsedLook = 3;  // a shop entry's used frame

// A game won and left on the final page, then continued, comes back to a
// room with nothing left to do: it shows the hit targets and the open door
// for a moment and goes on to the final page, with the clock as it stood at
// the winning shot.
constexpr double kWonHoldMs = 2000;

bool selected(Ads& root, int item) {
  return root.kid("called3").currentFrame() == item;
}

void showUsed(Ads& root, Item item) {
  if (eng::Clip* entry = root.find(entryPath(good(item)))) entry->gotoAndStop(kUsedLook);
}

void armTarget(eng::Clip& archery, const char* target, const char* key, void (*shot)(eng::Clip&)) {
  eng::Clip* t = archery.child(target);
  if (t == nullptr) return;
  t->handCursor = true;
  std::weak_ptr<eng::Clip> weak = archery.self();
  t->on(eng::Pointer::Click, key, [weak, shot](eng::PointerEvent&) {
    if (auto a = weak.lock()) shot(*a);
  });
}

// The first target: it takes the arrows while both are left. One is shot;
// the other stays on the shelf.
void mFun(eng::Clip& archery) {
  Ads& root = ads(archery);
  MyVar& v = root.myVar;
  if (!selected(root, kArrows) || v.arrowCount < kFirst.arrowsLeft) return;
  if (!(v.*kFirst.hit)) {
    v.*kFirst.hit = true;
    v.arrowCount -= 1;
    if (eng::Clip* md = root.itemClip(kArrows)) md->gotoAndStop(1);
    showUsed(root, Item::Arrows);
    root.StextFun();
  }
  root.prev();
  archery.gotoAndPlay(kFirstShot);
}

// The second target: the last arrow wins the game.
void mFun1(eng::Clip& archery) {
  Ads& root = ads(archery);
  MyVar& v = root.myVar;
  if (!selected(root, kArrows) || v.arrowCount < kSecond.arrowsLeft) return;
  if (!(v.*kSecond.hit)) {
    v.*kSecond.hit = true;
    v.arrowCount -= 1;
    if (eng::Clip* md = root.itemClip(kArrows)) md->gotoAndStop(1);
    v.TopCount = 0;
    root.gameStatus = true;
    root.StextFun();  // none left: the arrows leave the shelf
  }
  root.prev();
  archery.gotoAndPlay(kSecondShot);
}

void toFinalPage(Ads& root) {
  root.allremovedfuns();
  root.EnabledFunc();
  root.gotoAndStop("finalpages");
}

void showWon(eng::Clip& archery) {
  archery.stop();
  std::weak_ptr<eng::Clip> weak = archery.self();
  eng::Scheduler& timers = archery.stage().timers();
  // After the room screen's wiring, which starts the clock and arms the
  // arrows: the room is disarmed at once, so nothing leads elsewhere.
  timers.after(
      0,
      [weak] {
        if (auto a = weak.lock()) {
          ads(*a).allremovedfuns();
          ads(*a).DisabledFunc();
        }
      },
      &archery);
  timers.after(
      kWonHoldMs,
      [weak] {
        if (auto a = weak.lock()) toFinalPage(ads(*a));
      },
      &archery);
}

}  // namespace

void clickfun(Ads& root) {
  eng::Clip* view = root.child("ff");
  if (view == nullptr) return;
  view->on(eng::Pointer::Click, "ff_fun1", [&root](eng::PointerEvent&) { ff_fun1(root); });
}

void ff_fun1(Ads& root) {
  MyVar& v = root.myVar;
  if (!selected(root, kBow) || !(v.*kMount.needs)) return;
  root.playSound("fix");
  root.prev();
  v.*kMount.done = true;
  showUsed(root, Item::Bow);
  root.coomonremo();
  if (eng::Clip* archery = root.find("ff.m7")) archery->gotoAndStop(kMounted);
}

void defineArcheryBehaviour(eng::ClipLibrary& lib) {
  lib.action(kClass, kNoBow, [](eng::Clip& c) {
    c.stop();
    const MyVar& v = myVar(c);
    if (v.*kSecond.hit) {
      c.gotoAndStop(kWon);
    } else if (v.*kFirst.hit) {
      c.gotoAndStop(kFirstHit);
    } else if (v.*kMount.done) {
      c.gotoAndStop(kMounted);
    }
  });
  lib.action(kClass, kMounted, [](eng::Clip& c) {
    c.stop();
    if (myVar(c).*kFirst.hit) {
      c.gotoAndStop(kFirstHit);
    } else {
      armTarget(c, kFirst.target, "mFun", mFun);
    }
  });
  lib.action(kClass, kFirstShot, [](eng::Clip& c) { ads(c).DisabledFunc(); });
  lib.action(kClass, kFirstLift, [](eng::Clip& c) { ads(c).EnabledFunc(); });
  lib.action(kClass, kFirstHit, [](eng::Clip& c) {
    c.stop();
    if (myVar(c).*kSecond.hit) {
      c.gotoAndStop(kWon);
    } else {
      armTarget(c, kSecond.target, "mFun1", mFun1);
    }
  });
  lib.action(kClass, kSecondShot, [](eng::Clip& c) { ads(c).DisabledFunc(); });
  lib.action(kClass, kSecondLift, [](eng::Clip& c) { ads(c).EnabledFunc(); });
  lib.action(kClass, kEnd, [](eng::Clip& c) {
    c.stop();
    toFinalPage(ads(c));
  });
  lib.action(kClass, kWon, showWon);
  // The ring round an armed target pulses from the moment it is shown.
  lib.action("TargetCue", 1, [](eng::Clip& c) { c.play(); });
}

}  // namespace game
