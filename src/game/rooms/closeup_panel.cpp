// Close-up panels: on frame 1 a small object of the room, on frame 2 its
// zoomed content growing into view, closed again by the content's close
// button. Lock panels also play a solved animation from frame 3 that hands
// the focus back to the room and ends on their reward ("s2").
#include "engine/stage.hpp"
#include "game/puzzles/dial_lock.hpp"
#include "game/rooms/pickups.hpp"
#include "game/rooms/room_view.hpp"
#include "game/shell/ads.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {

constexpr double kCloseSeconds = 0.2;
constexpr double kPickupFadeSeconds = 0.4;

void on_close(eng::Clip& panel);

// On a fresh opening this runs only after the growth has finished, so the button cannot start a
// shrink against the running tween. The handler holds the panel weakly and does nothing once the
// panel is gone.
void wireClose(eng::Clip& panel, eng::Clip& content) {
  eng::Clip* close = content.child("cls");
  if (close == nullptr) return;
  close->handCursor = true;
  std::weak_ptr<eng::Clip> weak = panel.self();
  close->on(eng::Pointer::Click, "on_close", [weak](eng::PointerEvent&) {
    if (auto p = weak.lock()) on_close(*p);
  });
}

// Frame 2 lands here both for a fresh opening and for a game continued with the close-up open;
// myVar.opens tells the two apart. It is set here and cleared by on_close or by a lock panel's
// hand-back.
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
  grow.to = {{eng::Prop::Alpha, 1},
             {eng::Prop::ScaleX, 1},
             {eng::Prop::ScaleY, 1},
             {eng::Prop::X, open.x},
             {eng::Prop::Y, open.y}};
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

// Runs the opening backwards under the input lock. The opens flag falls and input returns only
// when the shrink is done, and both happen before the room view's endFun is called.
void on_close(eng::Clip& panel) {
  eng::Clip* content = panel.child("mc");
  if (content == nullptr) return;
  Ads& root = ads(panel);
  root.playSound("button");
  root.DisabledFunc();
  eng::TweenSpec shrink;
  shrink.to = {{eng::Prop::Alpha, 0},
               {eng::Prop::X, 0},
               {eng::Prop::Y, 0},
               {eng::Prop::ScaleX, 0},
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

// The actions keep references to the row and its frames, so the row must outlive the library.
void defineLockPanel(eng::ClipLibrary& lib, const CloseUp& row) {
  lib.action(row.cls, 1, [&row](eng::Clip& c) {
    c.stop();
    // A solved panel jumps straight to its reward, skipping frame 3 and the hand-back, so the
    // input lock taken there is not taken again.
    if (myVar(c).*row.solved) c.gotoAndStop("s2");
  });
  lib.action(row.cls, 2, [&row](eng::Clip& c) {
    c.stop();
    if (myVar(c).*row.solved) {
      c.gotoAndStop("s2");
    } else {
      on_open(c, row.openSeconds, {row.spot.openX, row.spot.openY});
    }
  });
  // Reached when DialLock accepts the code and plays its parent from frame 3. Input stays locked
  // until the row's unlock frame.
  lib.action(row.cls, 3, [](eng::Clip& c) { ads(c).DisabledFunc(); });
  const Solved& f = row.frames;
  // Unlock before the hand-back where both fall on one frame.
  lib.action(row.cls, f.handBack, [&f](eng::Clip& c) {
    if (f.unlock == f.handBack) ads(c).EnabledFunc();
    // A solved lock never passes through on_close, so the flag is cleared here. Left set, it would
    // make the next close-up appear at once instead of growing.
    myVar(c).opens = false;
    if (RoomView* view = roomViewOf(c)) view->endFun1();
  });
  if (f.unlock != f.handBack) {
    lib.action(row.cls, f.unlock, [](eng::Clip& c) { ads(c).EnabledFunc(); });
  }
  lib.action(row.cls, f.last, [&row](eng::Clip& c) {
    c.stop();
    // Runs at each arrival on this frame; rewards already taken hide themselves by their flags.
    for (const Reward& r : row.rewards) setUpPickup(c.child(r.child), r);
  });
}

void definePlainPanel(eng::ClipLibrary& lib, const CloseUp& row) {
  lib.action(row.cls, 1, [](eng::Clip& c) { c.stop(); });
  lib.action(row.cls, 2, [&row](eng::Clip& c) {
    c.stop();
    on_open(c, row.openSeconds, {row.spot.openX, row.spot.openY});
    // Set as soon as the view opens, without waiting for the growth. DialLock refuses even the
    // right code while one of its clue flags is false. The field is null for a view that marks
    // nothing itself, such as the dusty painting, whose flags are set by its hotspot's effects.
    if (row.seen) myVar(c).*row.seen = true;
  });
}

}  // namespace

// --- pickups -----------------------------------------------------------------------

void setUpItemPickup(eng::Clip* pickup, Item item) {
  if (pickup == nullptr) return;
  const int itemId = game::itemId(item);
  const Flag taken = itemInfo(item).taken;
  if (myVar(*pickup).*taken) {
    pickup->visible = false;
    pickup->setInputTransparent(true);
    return;
  }
  pickup->handCursor = true;
  std::weak_ptr<eng::Clip> weak = pickup->self();
  pickup->on(eng::Pointer::Press, "sk_fun_2", [weak, itemId, taken](eng::PointerEvent&) {
    auto p = weak.lock();
    // The flag is tested again at the press, so a pickup taken since it was armed cannot be given
    // twice.
    if (!p || myVar(*p).*taken) return;
    Ads& root = ads(*p);
    // The pickup's x and y are relative to its parent, while the marker hangs from the root, so
    // the place is converted to global coordinates first.
    const eng::Vec2 at = p->localToGlobal({0, 0});
    root.myVar.*taken = true;
    eng::Clip& marker = root.kid("called1");
    marker.x = at.x;
    marker.y = at.y;
    root.subtakeInv(itemId);
    // Seen for a moment where it lay, then gone.
    eng::TweenSpec linger;
    // The target is the x it already has, so nothing moves or fades: the tween serves as a 0.4
    // second timer before the clip is hidden.
    linger.to = {{eng::Prop::X, p->x}};
    linger.onComplete = [weak] {
      if (auto q = weak.lock()) q->visible = false;
    };
    p->stage().tween(*p, kPickupFadeSeconds, linger);
    p->off(eng::Pointer::Press, "sk_fun_2");
    p->handCursor = false;
  });
}

void setUpCluePickup(eng::Clip* pickup, Clue clue) {
  if (pickup == nullptr) return;
  const int clueId = game::clueId(clue);
  const Flag clicked = clueInfo(clue).taken;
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
    // Unlike an item, a clue vanishes at once, with no lingering tween.
    p->visible = false;
    v.CbookCount += 1;
    // The new clue goes in front: taking 3 with {2, 1} held gives {3, 2, 1}. The count above rises
    // by one with it, and both are updated before CtakenFun is called.
    eng::ValueList clues;
    clues.reserve(v.clueArr.size() + 1);
    clues.emplace_back(int32_t(clueId));
    clues.insert(clues.end(), v.clueArr.begin(), v.clueArr.end());
    v.clueArr = std::move(clues);
    root.CtakenFun();
    p->off(eng::Pointer::Press, "pt1_fun_2");
  });
}

void setUpPickup(eng::Clip* pickup, const Reward& reward) {
  // Item::None marks a clue reward; if a row named both, the item would win.
  if (reward.item != Item::None) {
    setUpItemPickup(pickup, reward.item);
  } else {
    setUpCluePickup(pickup, reward.clue);
  }
}

void defineCloseUpPanels(eng::ClipLibrary& lib) {
  for (const Room* room : rooms()) {
    // Taken by reference because the actions and the dial lock keep pointing at this row; a loop
    // copy would be gone by the time they run.
    for (const CloseUp& row : room->closeUps) {
      if (row.isLockPanel()) {
        defineLockPanel(lib, row);
        if (row.lock) defineDialLock(lib, *row.lock);
      } else {
        definePlainPanel(lib, row);
      }
    }
  }
}

}  // namespace game
