// The inventory strip: ten slots, newest item first; taking an item in with
// its sparkle trail and pop-in, a bought item's delivery, selecting and
// deselecting, and the scroll arrows.
#include "game/inventory/inventory.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/stage.hpp"
#include "game/items.hpp"
#include "game/rooms/room_kit.hpp"
#include "game/shell/ads.hpp"
#include "game/shell/sparkle.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {

constexpr int kSlots = 10;
// An item that is read, never held ready (the newspaper): selecting it opens
// the view of its page.
bool opensItsView(int id) {
  for (const Hotspot& h : pageHotspots())
    if (h.openedBy != Item::None && itemId(h.openedBy) == id) return true;
  return false;
}

constexpr float kSlotPitch = 64.2f;
constexpr float kParkedMarkerX = 1000;
constexpr float kParkedDeliveryX = 900;
const eng::Vec2 kDeliveryEnd{270, 410};

}  // namespace

void Inventory::reset() {
  array.clear();
  total = 19;
}

eng::Clip* Inventory::content() {
  return kid("pannals").child("content");
}

eng::Clip* Inventory::itemClip(int id) {
  eng::Clip* c = content();
  return c ? c->child("md" + std::to_string(id)) : nullptr;
}

eng::Clip* Inventory::slotClip(int k) {
  eng::Clip* c = content();
  return c ? c->child("nn" + std::to_string(k)) : nullptr;
}

// Where the item at index k of the order list stands. Past the tenth slot an
// item lines up one slot pitch further on, in the strip's third view.
eng::Vec2 Inventory::slotPosition(int k) {
  if (k < kSlots) {
    if (eng::Clip* s = slotClip(k)) return {s->x, s->y};
  }
  eng::Clip* last = slotClip(kSlots - 1);
  eng::Vec2 p = last ? eng::Vec2{last->x, last->y} : eng::Vec2{};
  p.x += kSlotPitch * float(k - (kSlots - 1));
  return p;
}

int Inventory::itemIdOf(const eng::Clip& item) {
  const std::string& name = item.name();
  return name.size() > 2 ? std::atoi(name.c_str() + 2) : 0;
}

void Inventory::itemsToFrame1() {
  for (int n = 1; n <= total; ++n) {
    if (eng::Clip* item = itemClip(n)) item->gotoAndStop(1);
  }
}

void Inventory::slotsToFrame1() {
  for (int k = 0; k < kSlots; ++k) {
    if (eng::Clip* slot = slotClip(k)) slot->gotoAndStop(1);
  }
}

void Inventory::funloop() {
  for (std::size_t k = 0; k < array.size(); ++k) {
    if (eng::Clip* item = itemClip(array[k])) {
      eng::Vec2 p = slotPosition(int(k));
      item->x = p.x;
      item->y = p.y;
    }
  }
}

void Inventory::prev() {
  kid("called3").gotoAndStop("empty");
  kid("ntxt").gotoAndStop("end");
  itemsToFrame1();
  slotsToFrame1();
}

void Inventory::inventrys() {
  for (int n = 1; n <= total; ++n) {
    eng::Clip* item = itemClip(n);
    if (item == nullptr) continue;
    item->handCursor = true;
    std::weak_ptr<eng::Clip> weak = item->self();
    item->on(eng::Pointer::Press, "pannalscontentclicks", [this, weak](eng::PointerEvent&) {
      if (auto p = weak.lock()) pannalscontentclicks(*p);
    });
  }
}

void Inventory::popIn(eng::Clip& item) {
  std::weak_ptr<eng::Clip> weak = item.self();
  eng::TweenSpec spin;
  spin.to = {{eng::Prop::Rotation, 360}, {eng::Prop::ScaleX, 1}, {eng::Prop::ScaleY, 1}};
  spin.onComplete = [this, weak] { zoomfun1(weak); };
  stage().tween(item, 0.8, spin);
}

void Inventory::zoomfun1(std::weak_ptr<eng::Clip> weak) {
  if (auto item = weak.lock()) {
    item->rotation = 0;
    item->glow.reset();
  }
  EnabledFunc();
  StextFun();
}

void Inventory::subtakeInv(int oId) {
  DisabledFunc();
  root_.playSound("object");
  array.insert(array.begin(), oId);
  root_.save.writeTake();
  prev();
  if (eng::Clip* strip = content()) {
    eng::TweenSpec back;
    back.to = {{eng::Prop::X, 0}};
    stage().tween(*strip, 0.3, back);
  }
  if (takeTrail != 0) stage().timers().cancel(takeTrail);
  takeTrail = stage().timers().eachFrame([this] {
    eng::Clip& marker = kid("called1");
    sparkle(root_, "Star", {marker.x, marker.y}, 1, 0.3, 0.8,
            {getRandom(stage(), -30, 30), getRandom(stage(), -30, 0)});
  });
  funloop();
  eng::Clip* item = itemClip(oId);
  if (item != nullptr) {
    item->glow = blow;
    item->scaleX = item->scaleY = 0;
  }
  std::weak_ptr<eng::Clip> weak = item ? item->self() : std::weak_ptr<eng::Clip>();
  stage().timers().after(400, [this, weak] {  // EventremovFun
    stage().timers().cancel(takeTrail);
    takeTrail = 0;
    kid("called1").x = kParkedMarkerX;
    if (auto i = weak.lock()) {
      popIn(*i);
    } else {
      EnabledFunc();
    }
  });
}

void Inventory::butStartFun1(int id, eng::Vec2 pointer) {
  eng::Clip& marker = kid("blue1");
  marker.x = pointer.x;
  marker.y = pointer.y - 100;
  array.insert(array.begin(), id);
  prev();
  funloop();
  eng::Clip* item = itemClip(id);
  if (item != nullptr) {
    item->glow = blow;
    item->scaleX = item->scaleY = 0;
  }
  DisabledFunc();
  if (deliveryTrail != 0) stage().timers().cancel(deliveryTrail);
  deliveryTrail = stage().timers().eachFrame([this] {
    eng::Clip& m = kid("blue1");
    for (const char* cls : {"bStar1", "bStar1", "bStar2", "bStar3"}) {
      sparkle(root_, cls, {m.x, m.y}, 0.4f, 0.8, 1,
              {getRandom(stage(), -40, 40), getRandom(stage(), -40, 0)});
    }
  });
  std::weak_ptr<eng::Clip> weak = item ? item->self() : std::weak_ptr<eng::Clip>();
  eng::TweenSpec fly;
  fly.to = {{eng::Prop::X, kDeliveryEnd.x}, {eng::Prop::Y, kDeliveryEnd.y}};
  fly.onComplete = [this, weak] {  // blueEndFun1
    eng::Clip& m = kid("blue1");
    m.rotation = 0;
    m.x = kParkedDeliveryX;
    stage().timers().cancel(deliveryTrail);
    deliveryTrail = 0;
    if (auto i = weak.lock()) {
      popIn(*i);
    } else {
      EnabledFunc();
    }
  };
  stage().tween(marker, 1.2, fly);
}

void Inventory::pannalscontentclicks(eng::Clip& p) {
  const int n = itemIdOf(p);
  root_.playSound("Button");
  anothermov = p.self();
  auto at = std::find(array.begin(), array.end(), n);
  eng::Clip* slot = at == array.end() ? nullptr : slotClip(int(at - array.begin()));
  if (p.currentFrame() == 2) {
    p.gotoAndStop(1);
    if (slot) slot->gotoAndStop(1);
    itemsToFrame1();
    kid("called3").gotoAndStop("empty");
    kid("ntxt").gotoAndStop("end");
  } else {
    prev();
    kid("called3").gotoAndStop(n);
    p.gotoAndStop(2);
    kid("ntxt").gotoAndStop(n);
    if (slot) slot->gotoAndStop(2);
  }
  if (opensItsView(n)) {
    kid("called3").gotoAndStop("empty");
    itemsToFrame1();
    slotsToFrame1();
    kid("inerwind").gotoAndStop(2);
  }
  StextFun();
}

// --- the scroll arrows of the strip --------------------------------------------

namespace {

constexpr float kScrollStep = 321;
constexpr double kScrollSeconds = 2;

// The well between the strip's wooden ends, in the panel's units: the slots
// show only there, however the strip stands.
const eng::Rect kWell{-28, 8, kScrollStep, 70};

void scroll(Ads& root, eng::Clip& panel, bool towardsLater) {
  root.inventory.prev();
  eng::Clip* strip = panel.child("content");
  if (strip == nullptr) return;
  const float x = strip->x;
  // A third view exists only while more than ten items are held.
  const int lastView = root.inventory.array.size() > 10 ? 2 : 1;
  // A press while the strip is still on its way (something else lifted the
  // input lock) counts from the view it is nearest to, so the strip always
  // comes to rest on a view and its slots stay in line with the well.
  const int view = std::clamp(int(std::lround(-x / kScrollStep)), 0, lastView);
  const int next = std::clamp(view + (towardsLater ? 1 : -1), 0, lastView);
  const float target = -kScrollStep * float(next);
  if (next == view && std::fabs(target - x) < 0.5f) return;
  root.DisabledFunc();
  eng::TweenSpec move;
  move.to = {{eng::Prop::X, target}};
  move.onComplete = [&root] { root.EnabledFunc(); };  // Enab
  root.stage().tween(*strip, kScrollSeconds, move);
}

}  // namespace

void defineInventory(eng::ClipLibrary& lib) {
  lib.action("InventoryPanel", 1, [](eng::Clip& panel) {
    panel.stop();
    if (eng::Clip* strip = panel.child("content")) strip->window = kWell;
    std::weak_ptr<eng::Clip> weak = panel.self();
    for (auto [name, later] : {std::pair{"mov_up1", true}, std::pair{"mov_dwn", false}}) {
      eng::Clip* arrow = panel.child(name);
      if (arrow == nullptr) continue;
      arrow->handCursor = true;
      const bool towardsLater = later;
      arrow->on(eng::Pointer::Press, "scroll", [weak, towardsLater](eng::PointerEvent&) {
        if (auto p = weak.lock()) scroll(ads(*p), *p, towardsLater);
      });
    }
  });
}

}  // namespace game
