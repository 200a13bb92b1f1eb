#include "game/rooms/room_view.hpp"

#include "engine/stage.hpp"
#include "game/rooms/pickups.hpp"
#include "game/shell/ads.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {


bool coinsTaken(const MyVar& v, int from, int to) {
  for (int n = from; n <= to; ++n) {
    if (!v.coin_taken[std::size_t(n)]) return false;
  }
  return true;
}

constexpr double kFocusDelayMs = 50;
const char* const kNavigation[] = {"Right_btn", "Left_btn", "Up_btn", "Down_btn"};

// A close-up closes for good once what it holds or shows has been used.
const RoomView::Row kViews[] = {
    {"Symbol21_61", 6,
     {{{[](const MyVar& v) { return v.yellow_used; }},
       {[](const MyVar& v) { return v.colors_used; }},
       {[](const MyVar& v) { return v.key_hit; }},
       {[](const MyVar& v) { return v.angles_used; }},
       {[](const MyVar& v) { return v.order_used; }},
       {[](const MyVar& v) { return coinsTaken(v, 25, 41); }}}}},
    {"Symbol27_422", 6,
     {{{[](const MyVar& v) { return v.fly_used; }},
       {[](const MyVar& v) { return v.kjjs_used; }},
       {[](const MyVar& v) { return v.ABDK_used; }},
       {[](const MyVar& v) { return v.line_used; }},
       {[](const MyVar& v) { return v.order_used; }},
       // Chained shut until the cutter has been used on it.
       {[](const MyVar& v) { return v.diagonal_used; }, [](const MyVar& v) { return !v.diagonal_used && !v.cutter_hit; }}}}},
    {"Symbol28_475", 2, {{{[](const MyVar& v) { return v.Clue1_used; }}, {[](const MyVar& v) { return v.num_5342_used; }}}}},
    {"Symbol30_511", 6,
     {{{[](const MyVar& v) { return v.num_5342_used && v.colors_used; }},
       {[](const MyVar& v) { return v.ABDK_used; }},
       {[](const MyVar& v) { return v.fly_used; }},
       {[](const MyVar& v) { return v.line_used; }},
       {[](const MyVar& v) { return v.kjjs_used; }},
       {[](const MyVar& v) { return v.diagonal_used; }}}}},
};

}  // namespace

RoomView::RoomView(eng::Stage& stage, const eng::ClipDef* def, const Row& row) : Clip(stage, def), row_(row) {}

RoomView* roomViewOf(eng::Clip& c) {
  for (eng::Clip* p = c.parent(); p != nullptr; p = p->parent()) {
    if (auto* view = dynamic_cast<RoomView*>(p)) return view;
  }
  return nullptr;
}

MyVar& RoomView::vars() const { return myVar(*this); }

bool RoomView::gateClosed(int n) const {
  const Gate& g = row_.gates[std::size_t(n - 1)];
  return g.closed && g.closed(vars());
}

void RoomView::showNavigation(bool shown) {
  Ads& root = ads(*this);
  for (const char* name : kNavigation) root.kid(name).visible = shown;
}

void RoomView::MoveFuns1() {
  for (int n = 1; n <= row_.closeUps; ++n) {
    CloseUpState& s = state_[std::size_t(n)];
    s.select = false;
    s.num = n;
    if (eng::Clip* c = closeUp(n)) s.ind = childIndex(*c);
  }
}

void RoomView::clipFuns1() {
  const int top = vars().TopCount;
  if (top >= 1) {
    eng::Clip* focused = top <= row_.closeUps ? closeUp(top) : nullptr;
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
  for (int n = 1; n <= row_.closeUps; ++n) {
    eng::Clip* c = closeUp(n);
    if (c == nullptr) continue;
    const Gate& g = row_.gates[std::size_t(n - 1)];
    if (g.waits && g.waits(vars())) continue;
    if (gateClosed(n)) {
      c->handCursor = false;
    } else {
      c->handCursor = true;
      std::weak_ptr<eng::Clip> weak = self();
      c->on(eng::Pointer::Click, "m" + std::to_string(n) + "_fun1", [weak, n](eng::PointerEvent&) {
        if (auto v = weak.lock()) static_cast<RoomView&>(*v).tap(n);
      });
    }
  }
}

void RoomView::tap(int n) {
  if (gateClosed(n)) return;
  eng::Clip* c = closeUp(n);
  if (c == nullptr) return;
  const std::string key = "m" + std::to_string(n) + "_fun1";
  c->off(eng::Pointer::Click, key);
  c->handCursor = false;
  setChildIndex(*c, children().size() - 1);
  Ads& root = ads(*this);
  root.DisabledFunc();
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
        for (int k = 1; k <= view.row_.closeUps; ++k) {  // setFun
          if (view.state_[std::size_t(k)].select) view.vars().TopCount = view.state_[std::size_t(k)].num;
        }
        if (eng::Clip* focused = view.closeUp(view.vars().TopCount)) focused->gotoAndStop(2);
      },
      this);
}

void RoomView::restoreOrder() {
  for (int n = 1; n <= row_.closeUps; ++n) {
    CloseUpState& s = state_[std::size_t(n)];
    s.select = false;
    if (eng::Clip* c = closeUp(n)) setChildIndex(*c, s.ind);
  }
}

void RoomView::endFun() {
  showNavigation(true);
  restoreOrder();
  for (int n = 1; n <= row_.closeUps; ++n) {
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
  clipFuns1();
  if (row_.closeUps == 2) {  // the kitchen: the lamp-lit wall and the newspaper
    if (eng::Clip* wall = child("tt")) wall->setInputTransparent(true);
    setUpItemPickup(child("sk"), 4, &MyVar::newspaper_taken);
  }
}

void RoomView::define(eng::ClipLibrary& lib) {
  for (const Row& row : kViews) {
    lib.factory(row.cls, [&row](eng::Stage& s, const eng::ClipDef* def) {
      return std::make_shared<RoomView>(s, def, row);
    });
    lib.action(row.cls, 1, [](eng::Clip& c) { static_cast<RoomView&>(c).start(); });
  }
}

}  // namespace game
