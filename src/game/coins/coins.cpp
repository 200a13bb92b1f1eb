// The coins: their clips, the flight to the counter with its sparkles, and
// the counter. Which coins there are and where they lie is the rooms' (the
// room kit's coin rows); this file gives every coin row its clip class.
#include "game/coins/coins.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/stage.hpp"
#include "game/rooms/room_kit.hpp"
#include "game/shell/ads.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {

constexpr float kParkedX = 1000;
constexpr double kFlightSeconds = 1;
constexpr float kFlightHeightMax = 400;  // the path bends toward a height from 0 to this
constexpr double kUnlockDelayMs = 500;
constexpr double kSparkleSeconds = 0.8;
// A finger-sized pad around the coin picture.
constexpr eng::Rect kTouch{-24, -24, 48, 48};
constexpr int kSparkleFrames = 3;

void defineLayouts(eng::ClipLibrary& lib) {
  lib.define(
      eng::ClipDef{"CoinPicture", 1, {}, {eng::hitArea({}, kTouch), eng::imageCentred("hud/coin", 0, 0)}});
  for (const CoinPlace& p : coinPlaces()) {
    lib.define(eng::ClipDef{p.coin->cls, 1, {}, {eng::child("pt1", "CoinPicture", 0, 0)}});
  }
  lib.define(eng::ClipDef{"FlyingCoin", 1, {}, {eng::imageCentred("hud/coin", 0, 0)}});
  // Where a flight lands: the counter's coin.
  lib.define(eng::ClipDef{"CoinTarget", 1, {}, {}});
  eng::ClipDef star{"Star2", kSparkleFrames, {}, {}};
  for (int f = 1; f <= kSparkleFrames; ++f)
    star.layers.push_back(eng::imageCentred("hud/spark_gold" + std::to_string(f), 0, 0, f, f));
  lib.define(std::move(star));
}

// The frame-1 action of coin `number`: a taken coin shows nothing; an
// untaken one is collected on the touch itself.
void showCoin(eng::Clip& coin, int number) {
  coin.stop();
  eng::Clip* pt1 = coin.child("pt1");
  if (pt1 == nullptr) return;
  if (myVar(coin).coin_taken[std::size_t(number)]) {
    pt1->visible = false;
    return;
  }
  pt1->handCursor = true;
  std::weak_ptr<eng::Clip> weak = pt1->self();
  pt1->on(eng::Pointer::Press, "pt1_fun_2", [weak, number](eng::PointerEvent&) {
    if (auto p = weak.lock()) ads(*p).coins.collect(*p, number);
  });
}

}  // namespace

void Coins::define(eng::ClipLibrary& lib) {
  defineLayouts(lib);
  for (const CoinPlace& p : coinPlaces()) {
    const int number = p.coin->number;
    lib.action(p.coin->cls, 1, [number](eng::Clip& c) { showCoin(c, number); });
  }
}

float Coins::getRandom2(float a, float b) {
  return a + root_.stage().random01() * (b - a);
}

void Coins::collect(eng::Clip& pt1, int number) {
  MyVar& v = root_.myVar;
  bool& taken = v.coin_taken[std::size_t(number)];
  if (taken) return;
  const eng::Vec2 at = pt1.localToGlobal({0, 0});
  taken = true;
  eng::Clip& coin = root_.kid("coin");
  coin.x = at.x;
  coin.y = at.y;
  pt1.visible = false;
  v.CoinCount += 1;
  CoinFun();
  pt1.off(eng::Pointer::Press, "pt1_fun_2");
  pt1.handCursor = false;
}

void Coins::CoinFun() {
  root_.playSound("object");
  eng::Stage& stage = root_.stage();
  if (trail_ != 0) stage.timers().cancel(trail_);
  trail_ = stage.timers().eachFrame([this] { moveHandler2(); }, &root_);
  root_.DisabledFunc();
  const eng::Clip& dn = root_.kid("dn");
  eng::TweenSpec flight;
  flight.through = {{{eng::Prop::Y, getRandom2(0, kFlightHeightMax)}}};
  flight.to = {{eng::Prop::X, dn.x}, {eng::Prop::Y, dn.y}};
  flight.onComplete = [this] { CendFun2(); };
  stage.tween(root_.kid("coin"), kFlightSeconds, std::move(flight));
}

void Coins::moveHandler2() {
  eng::Stage& stage = root_.stage();
  std::shared_ptr<eng::Clip> star = stage.create("Star2");
  if (!star) return;
  const eng::Clip& coin = root_.kid("coin");
  const int frames = std::max(star->totalFrames(), 1);
  star->gotoAndStop(1 + std::min(int(getRandom2(0, float(frames))), frames - 1));
  star->x = coin.x;
  star->y = coin.y;
  star->scaleX = star->scaleY = getRandom2(0.5f, 0.8f);
  star->setInputTransparent(true);
  root_.addChild(star);
  eng::TweenSpec drift;
  drift.to = {{eng::Prop::Alpha, 1},
              {eng::Prop::X, coin.x + getRandom2(-20, 20)},
              {eng::Prop::Y, coin.y + getRandom2(-50, 0)}};
  std::weak_ptr<eng::Clip> weak = star;
  Ads* root = &root_;
  drift.onComplete = [root, weak] {
    if (auto s = weak.lock()) root->removeChild(*s);
  };
  stage.tween(*star, kSparkleSeconds, std::move(drift));
}

void Coins::CendFun2() {
  root_.kid("coin").x = kParkedX;
  CointextFun();
  root_.stage().timers().cancel(trail_);
  trail_ = 0;
  Ads* root = &root_;
  root_.stage().timers().after(
      kUnlockDelayMs, [root] { root->EnabledFunc(); }, root);
}

void Coins::CointextFun() {
  const int count = root_.myVar.CoinCount;
  eng::Clip& counter = root_.kid("ctxt");
  if (count <= 0) {
    counter.gotoAndStop("end");
  } else {
    // A hand-edited count beyond every coin shows all of them.
    counter.gotoAndStop(std::min(count, MyVar::kCoins));
  }
}

}  // namespace game
