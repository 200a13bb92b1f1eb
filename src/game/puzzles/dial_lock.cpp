// The dial code locks. A tap turns one dial one position on (a short squeeze
// and release under the input lock); after every turn the lock checks its
// dials against its code and its clue flags, and on a match it opens for
// good: its used flag, its extra step, its dials dead, its panel's solved
// animation. Dial positions are never kept: a lock made anew shows every
// dial on position 1, so a dial turned too far is set again only by closing
// and reopening the close-up.
#include "game/puzzles/dial_lock.hpp"

#include <memory>
#include <string>

#include "engine/stage.hpp"
#include "game/shell/ads.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {

constexpr double kSqueezeSeconds = 0.1;
constexpr double kReleaseSeconds = 0.1;

class DialLock : public eng::Clip {
 public:
  DialLock(eng::Stage& stage, const eng::ClipDef* def, const Lock& row) : Clip(stage, def), row_(row) {}

  void shown();  // the frame-1 action
  void DiscountFun();
  void FunCall(int n);
  void ens();
  void ens1();
  void DiscountFunDone();

 private:
  int dials() const { return int(row_.code.size()); }
  eng::Clip* dial(int n) const { return child(Lock::dialName(n)); }
  void scaleDial(eng::Clip& d, float scale, double seconds, void (DialLock::*then)());
  void disarm();

  const Lock& row_;
  std::weak_ptr<eng::Clip> Dclip;  // the dial of the running turn
};

void DialLock::shown() {
  stop();
  for (int n = 1; n <= dials(); ++n) {
    if (dial(n) == nullptr)
      stage().log().warn("trelvane: lock " + className() + " has no dial " + Lock::dialName(n));
  }
  if (!(myVar(*this).*row_.used)) DiscountFun();
}

void DialLock::DiscountFun() {
  std::weak_ptr<eng::Clip> weak = self();
  for (int n = 1; n <= dials(); ++n) {
    eng::Clip* d = dial(n);
    if (d == nullptr) continue;
    d->handCursor = true;
    d->on(eng::Pointer::Click, "FunCall", [weak, n](eng::PointerEvent&) {
      if (auto lock = weak.lock()) static_cast<DialLock&>(*lock).FunCall(n);
    });
  }
}

void DialLock::scaleDial(eng::Clip& d, float scale, double seconds, void (DialLock::*then)()) {
  std::weak_ptr<eng::Clip> weak = self();
  eng::TweenSpec spec;
  spec.to = {{eng::Prop::ScaleX, scale}, {eng::Prop::ScaleY, scale}};
  spec.onComplete = [weak, then] {
    if (auto lock = weak.lock()) (static_cast<DialLock&>(*lock).*then)();
  };
  stage().tween(d, seconds, std::move(spec));
}

void DialLock::FunCall(int n) {
  eng::Clip* d = dial(n);
  if (d == nullptr) return;
  Ads& root = ads(*this);
  root.playSound("numtext");
  Dclip = d->self();
  root.DisabledFunc();
  scaleDial(*d, row_.squeeze, kSqueezeSeconds, &DialLock::ens);
}

void DialLock::ens() {
  auto d = Dclip.lock();
  if (!d) {
    ads(*this).EnabledFunc();
    return;
  }
  // The last position is a stop: nothing wraps a dial back to 1.
  if (d->currentFrame() < d->totalFrames()) d->gotoAndStop(d->currentFrame() + 1);
  scaleDial(*d, row_.rest, kReleaseSeconds, &DialLock::ens1);
}

void DialLock::ens1() {
  ads(*this).EnabledFunc();
  DiscountFunDone();
}

void DialLock::DiscountFunDone() {
  for (int n = 1; n <= dials(); ++n) {
    const eng::Clip* d = dial(n);
    if (d == nullptr || d->currentFrame() != row_.code[std::size_t(n - 1)]) return;
  }
  Ads& root = ads(*this);
  MyVar& v = root.myVar;
  for (Flag clue : row_.clues) {
    if (!(v.*clue)) return;
  }
  v.*row_.used = true;
  if (row_.clueLeaves != Clue::None) root.paperSpliceFun1(clueId(row_.clueLeaves));
  if (row_.itemLeaves == Item::Newspaper) root.newspaper_used();  // the one item a lock takes
  disarm();
  if (eng::Clip* panel = parent()) panel->gotoAndPlay(3);
}

void DialLock::disarm() {
  for (int n = 1; n <= dials(); ++n) {
    if (eng::Clip* d = dial(n)) {
      d->off(eng::Pointer::Click, "FunCall");
      d->handCursor = false;
    }
  }
}

}  // namespace

void defineDialLock(eng::ClipLibrary& lib, const Lock& lock) {
  lib.factory(lock.cls, [&lock](eng::Stage& s, const eng::ClipDef* def) {
    return std::make_shared<DialLock>(s, def, lock);
  });
  lib.action(lock.cls, 1, [](eng::Clip& c) {
    if (auto* l = dynamic_cast<DialLock*>(&c)) l->shown();
  });
}

}  // namespace game
