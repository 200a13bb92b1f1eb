#include "game/rooms/room_view.hpp"

#include "engine/stage.hpp"
#include "game/rooms/pickups.hpp"
#include "game/shell/ads.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {

constexpr double kFocusDelayMs = 50;
const char* const kNavigation[] = {"Right_btn", "Left_btn", "Up_btn", "Down_btn"};

}  // namespace

RoomView::RoomView(eng::Stage& stage, const eng::ClipDef* def, const Room& room)
    : Clip(stage, def), room_(room), state_(room.closeUps.size() + 1) {}

int RoomView::closeUps() const {
  return int(room_.closeUps.size());
}

RoomView* roomViewOf(eng::Clip& c) {
  for (eng::Clip* p = c.parent(); p != nullptr; p = p->parent()) {
    if (auto* view = dynamic_cast<RoomView*>(p)) return view;
  }
  return nullptr;
}

MyVar& RoomView::vars() const {
  return myVar(*this);
}

bool RoomView::gateClosed(int n) const {
  return room_.closeUp(n).closed(vars());
}

void RoomView::showNavigation(bool shown) {
  Ads& root = ads(*this);
  for (const char* name : kNavigation) root.kid(name).visible = shown;
}

void RoomView::MoveFuns1() {
  for (int n = 1; n <= closeUps(); ++n) {
    CloseUpState& s = state_[std::size_t(n)];
    s.select = false;
    s.num = n;
    if (eng::Clip* c = closeUp(n)) s.ind = childIndex(*c);
  }
}

void RoomView::clipFuns1() {
  const int top = vars().TopCount;
  if (top >= 1) {
    eng::Clip* focused = top <= closeUps() ? closeUp(top) : nullptr;
    // A focus saved on a close-up that is gone, or that was solved before
    // its panel handed the focus back, would leave the room with no way
    // out: it is dropped, and the room is shown as after a close.
    if (focused != nullptr && !gateClosed(top)) {
      showNavigation(false);
      vars().HitClip = true;
      focused->gotoAndStop(2);
      setChildIndex(*focused, children().size() - 1);
      return;
    }
    vars().TopCount = 0;
    vars().HitClip = false;
    vars().opens = false;
    showNavigation(true);
  }
  for (int n = 1; n <= closeUps(); ++n) {
    eng::Clip* c = closeUp(n);
    if (c == nullptr) continue;
    if (room_.closeUp(n).waits(vars())) continue;
    if (gateClosed(n)) {
      c->handCursor = false;
    } else {
      c->handCursor = true;
      std::weak_ptr<eng::Clip> weak = self();
      c->on(eng::Pointer::Click, Room::closeUpName(n) + "_fun1", [weak, n](eng::PointerEvent&) {
        if (auto v = weak.lock()) static_cast<RoomView&>(*v).tap(n);
      });
    }
  }
}

void RoomView::tap(int n) {
  if (gateClosed(n)) return;
  eng::Clip* c = closeUp(n);
  if (c == nullptr) return;
  const std::string key = Room::closeUpName(n) + "_fun1";
  c->off(eng::Pointer::Click, key);
  c->handCursor = false;
  setChildIndex(*c, children().size() - 1);
  Ads& root = ads(*this);
  root.DisabledFunc();
  // The newspaper may lie open beside the close-up: it is put away, so that
  // the zoomed close-up is not left under it.
  if (eng::Clip* paper = root.child("inerwind")) paper->gotoAndStop(1);
  vars().HitClip = true;
  state_[std::size_t(n)].select = true;
  std::weak_ptr<eng::Clip> weak = self();
  stage().timers().after(
      kFocusDelayMs,
      [weak] {
        auto v = weak.lock();
        if (!v) return;
        auto& view = static_cast<RoomView&>(*v);
        ads(view).EnabledFunc();  // tween_fun
        view.showNavigation(false);
        for (int k = 1; k <= view.closeUps(); ++k) {  // setFun
          if (view.state_[std::size_t(k)].select) view.vars().TopCount = view.state_[std::size_t(k)].num;
        }
        if (eng::Clip* focused = view.closeUp(view.vars().TopCount)) focused->gotoAndStop(2);
      },
      this);
}

void RoomView::restoreOrder() {
  for (int n = 1; n <= closeUps(); ++n) {
    CloseUpState& s = state_[std::size_t(n)];
    s.select = false;
    if (eng::Clip* c = closeUp(n)) setChildIndex(*c, s.ind);
  }
}

void RoomView::endFun() {
  showNavigation(true);
  restoreOrder();
  for (int n = 1; n <= closeUps(); ++n) {
    if (eng::Clip* c = closeUp(n)) c->gotoAndStop(1);
  }
  vars().TopCount = 0;
  vars().HitClip = false;
  clipFuns1();
}

void RoomView::endFun1() {
  restoreOrder();
  showNavigation(true);
  vars().TopCount = 0;
  vars().HitClip = false;
  clipFuns1();
}

void RoomView::start() {
  stop();
  MoveFuns1();
  // A focus saved with the game is restored by the room entry, once the
  // room screen is wired (the root's frame runs after its children's), so
  // the wiring cannot undo it.
  if (vars().TopCount >= 1) {
    restorePending_ = true;
  } else {
    clipFuns1();
  }
  for (const Hotspot& h : room_.hotspots) {
    if (!h.ignoresInput) continue;
    if (eng::Clip* c = child(h.instance)) c->setInputTransparent(true);
  }
  for (const Reward& p : room_.pickups) setUpPickup(child(p.child), p);
}

void RoomView::restoreFocus() {
  if (!restorePending_) return;
  restorePending_ = false;
  clipFuns1();
}

void restoreRoomFocus(eng::Clip& root) {
  for (const auto& c : root.children()) {
    if (auto* view = dynamic_cast<RoomView*>(c.get())) view->restoreFocus();
  }
}

void RoomView::define(eng::ClipLibrary& lib) {
  for (const Room* room : rooms()) {
    lib.factory(room->cls, [room](eng::Stage& s, const eng::ClipDef* def) {
      return std::make_shared<RoomView>(s, def, *room);
    });
    lib.action(room->cls, 1, [](eng::Clip& c) { static_cast<RoomView&>(c).start(); });
  }
}

}  // namespace game
