// The spots where an item is used, the clue holders and the clue views, all
// driven by their rows (room_kit.hpp): the rooms' hotspots, the hotspots that
// are a close-up's content, and those of the clue book and the newspaper.
//
// A spot keeps nothing of its own: each time it is made its frame-1 action
// rebuilds it from the flags, jumping to the frame its rows give without
// playing, so that frame's action (a pickup offered again, a spot that takes
// no more taps, a second stage armed) runs as it did the first time.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/stage.hpp"
#include "game/rooms/pickups.hpp"
#include "game/rooms/room_kit.hpp"
#include "game/rooms/room_view.hpp"
#include "game/shell/ads.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {

using Step = std::function<void(eng::Clip&)>;

// The steps each frame runs, in the order they were added.
using FrameSteps = std::map<int, std::vector<Step>>;

// A use that needs an item answers to "w1_fun1"; a tap with anything or
// nothing to "w1_clk".
std::string handlerKey(const Use& u) {
  return std::string(u.area) + (u.needs == Item::None ? "_clk" : "_fun1");
}

void tapped(eng::Clip& spot, const Hotspot& h, std::size_t i);

void arm(eng::Clip& spot, const Hotspot& h, std::size_t i) {
  const Use& u = h.uses[i];
  eng::Clip* area = spot.child(u.area);
  if (area == nullptr) return;
  area->handCursor = true;
  std::weak_ptr<eng::Clip> weak = spot.self();
  area->on(eng::Pointer::Click, handlerKey(u), [weak, &h, i](eng::PointerEvent&) {
    if (auto s = weak.lock()) tapped(*s, h, i);
  });
}

void disarm(eng::Clip& spot, const Use& u) {
  eng::Clip* area = spot.child(u.area);
  if (area == nullptr) return;
  area->off(eng::Pointer::Click, handlerKey(u));
  area->handCursor = false;
}

void apply(eng::Clip& spot, const Effect& e) {
  using D = Effect::Does;
  Ads& root = ads(spot);
  auto sibling = [&]() -> eng::Clip* { return spot.parent() ? spot.parent()->child(e.target) : nullptr; };
  switch (e.does) {
    case D::SetFlag:
      root.myVar.*e.flag = true;
      break;
    case D::ArmView:
      if (RoomView* view = roomViewOf(spot)) view->clipFuns1();
      break;
    case D::IgnoreInput:
      spot.setInputTransparent(true);
      break;
    case D::PlaySibling:
      if (eng::Clip* s = sibling()) s->gotoAndPlay(e.targetFrame);
      break;
    case D::SiblingToFrame:
      if (eng::Clip* s = sibling()) s->gotoAndStop(e.targetFrame);
      break;
    case D::StopTarget:
      // The shop may not be built on this screen: then there is nothing to mark.
      if (eng::Clip* t = root.find(e.target)) t->gotoAndStop(e.targetFrame);
      break;
    case D::LockInput:
      root.DisabledFunc();
      break;
    case D::UnlockInput:
      root.EnabledFunc();
      break;
    case D::Stop:
      spot.stop();
      break;
  }
}

// A tap on the area of use i: the right item (or, for a use that needs
// none, any tap) makes the use; anything else changes nothing at all.
void tapped(eng::Clip& spot, const Hotspot& h, std::size_t i) {
  const Use& u = h.uses[i];
  auto keep = spot.self();
  Ads& root = ads(spot);
  const bool usesItem = u.needs != Item::None;
  if (usesItem) {
    if (root.kid("called3").currentFrame() != itemId(u.needs)) return;
    root.playSound("fix");
  }
  disarm(spot, u);
  for (const Effect& e : h.effects)
    if (e.frame == 0) apply(spot, e);
  if (usesItem) root.prev();
  root.myVar.*u.done = true;
  if (usesItem) root.coomonremo();
  if (u.playsPanel) {
    if (eng::Clip* panel = spot.parent(); panel != nullptr && panel->frameOf("s1") > 0)
      panel->gotoAndPlay("s1");
  } else if (u.from > 0) {
    spot.gotoAndPlay(u.from);
  } else {
    spot.gotoAndStop(u.stop);
  }
}

// A taken pickup may change the rest (the clue holder is emptied once its
// sheet is taken): the spot then shows it.
void restAfterTake(eng::Clip& spot, const Hotspot& h, const Reward& r) {
  eng::Clip* pickup = spot.child(r.child);
  if (pickup == nullptr || myVar(spot).*r.taken()) return;
  std::weak_ptr<eng::Clip> weak = spot.self();
  pickup->on(eng::Pointer::Press, "rest", [weak, &h](eng::PointerEvent& e) {
    e.currentTarget->off(eng::Pointer::Press, "rest");
    auto s = weak.lock();
    if (!s) return;
    const int rest = h.restFrame(myVar(*s));
    if (rest > 0 && rest != s->currentFrame()) s->gotoAndStop(rest);
  });
}

void shownAnew(eng::Clip& spot, const Hotspot& h) {
  spot.stop();
  const int rest = h.restFrame(myVar(spot));
  if (rest > 1) {
    spot.gotoAndStop(rest);
  } else if (!h.uses.empty()) {
    arm(spot, h, 0);
  }
}

FrameSteps stepsOf(const Hotspot& h, int lastFrame) {
  FrameSteps steps;
  auto add = [&steps](int frame, Step s) {
    if (frame > 0) steps[frame].push_back(std::move(s));
  };
  for (const Use& u : h.uses) {
    if (u.from == 0) continue;
    add(u.lock, [](eng::Clip& c) { ads(c).DisabledFunc(); });
    add(u.unlock, [](eng::Clip& c) { ads(c).EnabledFunc(); });
  }
  for (const Effect& e : h.effects) add(e.frame, [&e](eng::Clip& c) { apply(c, e); });
  for (const Reward& r : h.rewards) {
    add(r.frame > 0 ? r.frame : lastFrame, [&h, &r](eng::Clip& c) {
      setUpPickup(c.child(r.child), r);
      restAfterTake(c, h, r);
    });
  }
  // Each use rests on its stop frame; a two-stage spot there waits for its
  // next use, or goes on to the next use's rest once that is done too.
  for (std::size_t i = 0; i < h.uses.size(); ++i) {
    const Use& u = h.uses[i];
    if (u.stop == 0) continue;
    add(u.stop, [&h, i](eng::Clip& c) {
      c.stop();
      if (i + 1 >= h.uses.size()) return;
      const Use& next = h.uses[i + 1];
      if (myVar(c).*next.done) {
        c.gotoAndStop(next.stop);
      } else {
        arm(c, h, i + 1);
      }
    });
  }
  return steps;
}

void defineHotspot(eng::ClipLibrary& lib, const Hotspot& h) {
  const eng::ClipDef* def = lib.find(h.cls);
  if (def == nullptr) {
    std::fprintf(stderr, "trelvane: no layout for the spot %s\n", h.cls);
    return;
  }
  FrameSteps steps = stepsOf(h, def->frames);
  std::vector<Step> first = std::move(steps[1]);
  steps.erase(1);
  lib.action(h.cls, 1, [&h, first](eng::Clip& c) {
    for (const Step& s : first) s(c);
    shownAnew(c, h);
  });
  // A lambda takes a copy, not the structured binding: older clang cannot capture one.
  for (auto& entry : steps) {
    lib.action(h.cls, entry.first, [list = entry.second](eng::Clip& c) {
      const int at = c.currentFrame();
      for (const Step& s : list) {
        if (c.discarded() || c.currentFrame() != at) return;  // a step moved it on
        s(c);
      }
    });
  }
}

}  // namespace

void defineHotspots(eng::ClipLibrary& lib) {
  for (const Room* room : rooms()) {
    for (const Hotspot& h : room->hotspots) defineHotspot(lib, h);
    for (const CloseUp& c : room->closeUps)
      if (c.hotspot) defineHotspot(lib, *c.hotspot);
  }
  for (const Hotspot& h : pageHotspots()) defineHotspot(lib, h);
}

}  // namespace game
