// Close-up panels: on frame 1 a small object of the room, on frame 2 its
// zoomed content growing into view, closed again by the content's close
// button. Lock panels also play a solved animation from frame 3 that hands
// the focus back to the room and ends on their reward ("s2").
#include <array>
#include <vector>

#include "engine/stage.hpp"
#include "game/rooms/pickups.hpp"
#include "game/rooms/room_view.hpp"
#include "game/shell/ads.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {

using V = MyVar;  // rows name flags as &V::flag

struct Pickup {
  const char* child;
  int itemId;
  Flag taken;
};

struct LockPanel {
  const char* cls;
  Flag solved;
  double openSeconds;
  eng::Vec2 open;
  int handBack, unlock, last;
  std::vector<Pickup> pickups;
  bool cluePickup = false;  // the key panel: the first clue sheet
};

struct PlainPanel {
  const char* cls;
  double openSeconds;
  eng::Vec2 open;
  Flag seen;  // set on every opening, or nullptr
};

const std::vector<LockPanel>& lockPanels() {
  static const std::vector<LockPanel> rows = {
      {"Symbol6_92", &V::yellow_used, 0.2, {133.4f, -161.75f}, 17, 26, 27,
       {{"sk", 10, &V::cat_taken3}, {"sk1", 11, &V::cat_taken4}}},
      {"Symbol4_84", &V::colors_used, 0.2, {186.75f, -84.05f}, 16, 26, 27, {{"sk", 8, &V::net_taken}}},
      {"Symbol44_126", &V::key_hit, 0.3, {144.35f, 34.55f}, 14, 14, 15, {}, true},
      {"Symbol38_103", &V::angles_used, 0.2, {58.45f, -150.65f}, 16, 26, 27, {{"sk", 9, &V::spray_taken}}},
      {"Symbol1_63", &V::order_used, 0.2, {-267.5f, -135.7f}, 19, 31, 32,
       {{"sk", 5, &V::knife_taken}, {"sk1", 6, &V::brush_taken}}},
      {"Symbol9_434", &V::ABDK_used, 0.2, {-79.55f, -76.7f}, 19, 30, 31, {}},
      {"Symbol7_423", &V::line_used, 0.2, {-172.55f, 11.3f}, 15, 25, 26, {{"sk", 1, &V::axe_taken}}},
      {"Symbol11copy3_477", &V::Clue1_used, 0.2, {-19.8f, -111.65f}, 16, 17, 18, {}},
      {"Symbol12_490", &V::num_5342_used, 0.2, {-386.05f, -17}, 16, 27, 28, {{"sk", 13, &V::cutter_taken}}},
      {"Symbol18_528", &V::fly_used, 0.2, {120.75f, -100.75f}, 17, 23, 24, {{"sk", 12, &V::switch_taken}}},
      {"Symbol17_518", &V::kjjs_used, 0.2, {-142.95f, 28.3f}, 17, 23, 24,
       {{"sk", 2, &V::cat_taken1}, {"sk1", 3, &V::cat_taken2}}},
      {"Symbol20_536", &V::diagonal_used, 0.3, {-46.1f, -79.7f}, 13, 22, 23,
       {{"sk", 14, &V::pencil_taken}, {"sk1", 15, &V::key_taken}}},
  };
  return rows;
}

const std::vector<PlainPanel>& plainPanels() {
  static const std::vector<PlainPanel> rows = {
      {"Symbol49_131", 0.2, {30, -43}, nullptr},
      {"Symbol76_469", 0.2, {0, 0}, nullptr},
      {"Symbol81_467", 0.5, {53.25f, -80.95f}, &V::kjjs_seen},
      {"Symbol42_458", 0.3, {-117.2f, 69.45f}, &V::order_seen},
      {"Symbol60_460", 0.2, {-359.45f, 43.1f}, &V::diagonal_seen},
      {"Symbol45_512", 0.2, {49, -53}, nullptr},
      {"Symbol46_553", 0.2, {-2.9f, -3.9f}, nullptr},
      {"Symbol88_550", 0.3, {84.95f, -5.95f}, &V::line_seen},
  };
  return rows;
}

constexpr double kCloseSeconds = 0.2;
constexpr double kPickupFadeSeconds = 0.4;

void on_close(eng::Clip& panel);

void wireClose(eng::Clip& panel, eng::Clip& content) {
  eng::Clip* close = content.child("cls");
  if (close == nullptr) return;
  close->handCursor = true;
  std::weak_ptr<eng::Clip> weak = panel.self();
  close->on(eng::Pointer::Click, "on_close", [weak](eng::PointerEvent&) {
    if (auto p = weak.lock()) on_close(*p);
  });
}

void on_open(eng::Clip& panel, double seconds, eng::Vec2 open) {
  eng::Clip* content = panel.child("mc");
  if (content == nullptr) return;
  Ads& root = ads(panel);
  if (root.myVar.opens) {
    // Continued with this close-up open: shown as placed, at once.
    wireClose(panel, *content);
    return;
  }
  content->scaleX = content->scaleY = 0;
  content->alpha = 0;
  content->x = content->y = 0;
  root.myVar.opens = true;
  root.DisabledFunc();
  eng::TweenSpec grow;
  grow.to = {{eng::Prop::Alpha, 1}, {eng::Prop::ScaleX, 1}, {eng::Prop::ScaleY, 1},
             {eng::Prop::X, open.x}, {eng::Prop::Y, open.y}};
  std::weak_ptr<eng::Clip> weakPanel = panel.self();
  std::weak_ptr<eng::Clip> weakContent = content->self();
  grow.onComplete = [weakPanel, weakContent] {  // efun1
    auto p = weakPanel.lock();
    auto c = weakContent.lock();
    if (!p || !c) return;
    ads(*p).EnabledFunc();
    wireClose(*p, *c);
  };
  panel.stage().tween(*content, seconds, grow);
}

void on_close(eng::Clip& panel) {
  eng::Clip* content = panel.child("mc");
  if (content == nullptr) return;
  Ads& root = ads(panel);
  root.playSound("button");
  root.DisabledFunc();
  eng::TweenSpec shrink;
  shrink.to = {{eng::Prop::Alpha, 0}, {eng::Prop::X, 0}, {eng::Prop::Y, 0}, {eng::Prop::ScaleX, 0},
               {eng::Prop::ScaleY, 0}};
  std::weak_ptr<eng::Clip> weak = panel.self();
  shrink.onComplete = [weak] {  // efun2
    auto p = weak.lock();
    if (!p) return;
    myVar(*p).opens = false;
    ads(*p).EnabledFunc();
    if (RoomView* view = roomViewOf(*p)) view->endFun();
  };
  panel.stage().tween(*content, kCloseSeconds, shrink);
}

void defineLockPanel(eng::ClipLibrary& lib, const LockPanel& row) {
  lib.action(row.cls, 1, [&row](eng::Clip& c) {
    c.stop();
    if (myVar(c).*row.solved) c.gotoAndStop("s2");
  });
  lib.action(row.cls, 2, [&row](eng::Clip& c) {
    c.stop();
    if (myVar(c).*row.solved) {
      c.gotoAndStop("s2");
    } else {
      on_open(c, row.openSeconds, row.open);
    }
  });
  lib.action(row.cls, 3, [](eng::Clip& c) { ads(c).DisabledFunc(); });
  // Unlock before the hand-back where both fall on one frame.
  lib.action(row.cls, row.handBack, [&row](eng::Clip& c) {
    if (row.unlock == row.handBack) ads(c).EnabledFunc();
    myVar(c).opens = false;
    if (RoomView* view = roomViewOf(c)) view->endFun1();
  });
  if (row.unlock != row.handBack) {
    lib.action(row.cls, row.unlock, [](eng::Clip& c) { ads(c).EnabledFunc(); });
  }
  lib.action(row.cls, row.last, [&row](eng::Clip& c) {
    c.stop();
    for (const Pickup& p : row.pickups) setUpItemPickup(c.child(p.child), p.itemId, p.taken);
    if (row.cluePickup) setUpCluePickup(c.child("pt1"), 2, &V::Clue1_clicked);
  });
}

void definePlainPanel(eng::ClipLibrary& lib, const PlainPanel& row) {
  lib.action(row.cls, 1, [](eng::Clip& c) { c.stop(); });
  lib.action(row.cls, 2, [&row](eng::Clip& c) {
    c.stop();
    on_open(c, row.openSeconds, row.open);
    if (row.seen) myVar(c).*row.seen = true;
  });
}

}  // namespace

// --- pickups -----------------------------------------------------------------------

void setUpItemPickup(eng::Clip* pickup, int itemId, Flag taken) {
  if (pickup == nullptr) return;
  if (myVar(*pickup).*taken) {
    pickup->visible = false;
    pickup->setInputTransparent(true);
    return;
  }
  pickup->handCursor = true;
  std::weak_ptr<eng::Clip> weak = pickup->self();
  pickup->on(eng::Pointer::Press, "sk_fun_2", [weak, itemId, taken](eng::PointerEvent&) {
    auto p = weak.lock();
    if (!p || myVar(*p).*taken) return;
    Ads& root = ads(*p);
    const eng::Vec2 at = p->localToGlobal({0, 0});
    root.myVar.*taken = true;
    eng::Clip& marker = root.kid("called1");
    marker.x = at.x;
    marker.y = at.y;
    root.subtakeInv(itemId);
    // Seen for a moment where it lay, then gone.
    eng::TweenSpec linger;
    linger.to = {{eng::Prop::X, p->x}};
    linger.onComplete = [weak] {
      if (auto q = weak.lock()) q->visible = false;
    };
    p->stage().tween(*p, kPickupFadeSeconds, linger);
    p->off(eng::Pointer::Press, "sk_fun_2");
    p->handCursor = false;
  });
}

void setUpCluePickup(eng::Clip* pickup, int clueId, Flag clicked) {
  if (pickup == nullptr) return;
  if (myVar(*pickup).*clicked) {
    pickup->visible = false;
    return;
  }
  pickup->handCursor = true;
  std::weak_ptr<eng::Clip> weak = pickup->self();
  pickup->on(eng::Pointer::Press, "pt1_fun_2", [weak, clueId, clicked](eng::PointerEvent&) {
    auto p = weak.lock();
    if (!p || myVar(*p).*clicked) return;
    Ads& root = ads(*p);
    MyVar& v = root.myVar;
    const eng::Vec2 at = p->localToGlobal({0, 0});
    v.*clicked = true;
    eng::Clip& marker = root.kid("ct1");
    marker.x = at.x;
    marker.y = at.y;
    p->visible = false;
    v.CbookCount += 1;
    eng::ValueList clues;
    clues.reserve(v.clueArr.size() + 1);
    clues.emplace_back(int32_t(clueId));
    clues.insert(clues.end(), v.clueArr.begin(), v.clueArr.end());
    v.clueArr = std::move(clues);
    root.CtakenFun();
    p->off(eng::Pointer::Press, "pt1_fun_2");
  });
}

void defineCloseUpPanels(eng::ClipLibrary& lib) {
  for (const LockPanel& row : lockPanels()) defineLockPanel(lib, row);
  for (const PlainPanel& row : plainPanels()) definePlainPanel(lib, row);
}

}  // namespace game
