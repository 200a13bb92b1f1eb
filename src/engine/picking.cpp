// Which clip a tap reaches, and the press, release and click events that the
// stage sends up the tree from it.
#include "stage.hpp"

#include <unordered_set>
#include <vector>

namespace eng {

namespace {

// A point in a node's own units, from its parent's; false when the node is
// squashed flat and so covers nothing.
bool toLocal(const Clip& c, Vec2 inParent, Vec2& out) {
  const Affine m = c.localTransform();
  if (m.a * m.d - m.b * m.c == 0) return false;
  out = m.inverse().apply(inParent);
  return true;
}

Vec2 inParentOf(const Clip& c, Vec2 stagePoint) {
  return c.parent() ? c.parent()->globalToLocal(stagePoint) : stagePoint;
}

bool onStage(const Clip& c, const Clip* root) {
  const Clip* top = &c;
  while (top->parent()) top = top->parent();
  return top == root;
}

}  // namespace

// p is in the leaf's parent's units.
bool Stage::leafHit(const Clip& leaf, Vec2 p) const {
  Vec2 q;
  if (!leaf.visible || !toLocal(leaf, p, q)) return false;
  switch (leaf.kind()) {
    case LayerKind::Image: {
      const Vec2 s = images_.size(leaf.image);
      if (leaf.centred) q = {q.x + s.x / 2, q.y + s.y / 2};
      return Rect{0, 0, s.x, s.y}.contains(q) && images_.opaqueAt(leaf.image, q.x, q.y);
    }
    case LayerKind::Text:
    case LayerKind::HitArea:
      return leaf.box.contains(q);
    case LayerKind::Clip:
      break;
  }
  return false;
}

namespace {

// Shape only: whether visible art of c's subtree lies under p (c's parent's
// units). Used where input settings do not matter.
template <class LeafHit>
bool shapeHit(const Clip& c, Vec2 p, const LeafHit& leafHit) {
  if (!c.visible) return false;
  if (c.isLeaf()) return leafHit(c, p);
  if (c.window && !c.window->contains(p)) return false;
  Vec2 q;
  if (!toLocal(c, p, q)) return false;
  if (c.scrollRect && !c.scrollRect->contains(q)) return false;
  const auto& kids = c.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (shapeHit(**it, q, leafHit)) return true;
  return false;
}

}  // namespace

bool Stage::hitsShape(const Clip& c, Vec2 p) const {
  return shapeHit(c, inParentOf(c, p), [this](const Clip& l, Vec2 q) { return leafHit(l, q); });
}

// p is in c's parent's units; c is a clip, not a leaf.
Clip* Stage::hitIn(Clip& c, Vec2 p) const {
  Vec2 q;
  if (!c.visible || !toLocal(c, p, q)) return nullptr;
  if (c.window && !c.window->contains(p)) return nullptr;
  if (c.scrollRect && !c.scrollRect->contains(q)) return nullptr;
  if (!c.mouseChildren) {
    // A closed clip is taken whole: any art of it under the tap is its own.
    if (!c.mouseEnabled) return nullptr;
    const auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (shapeHit(**it, q, [this](const Clip& l, Vec2 r) { return leafHit(l, r); })) return &c;
    return nullptr;
  }
  const auto& kids = c.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Clip& k = **it;
    if (k.isLeaf()) {
      // Art belongs to its clip; a clip that takes no taps lets them fall
      // through to whatever lies below. A tap area is a target of its own,
      // so a handler on it runs before its clip's.
      if (k.mouseEnabled && c.mouseEnabled && leafHit(k, q)) {
        return k.kind() == LayerKind::HitArea ? &k : &c;
      }
    } else if (Clip* t = hitIn(k, q)) {
      return t;
    }
  }
  return nullptr;
}

Clip* Stage::hitTest(Vec2 p) const {
  return root_ ? hitIn(*root_, p) : nullptr;
}

void Stage::bubble(Clip* from, Pointer type, Vec2 p) {
  // The path is fixed before any handler runs; handlers may tear it apart.
  std::vector<std::shared_ptr<Clip>> path;
  for (Clip* c = from; c; c = c->parent()) path.push_back(c->self());
  PointerEvent e{type, from, nullptr, p};
  for (const auto& c : path) {
    if (c->discarded()) continue;
    c->dispatch(e);
  }
}

void Stage::pointerDown(Vec2 p) {
  pointerDown_ = true;
  Clip* target = hitTest(p);
  pressedWeak_ = target ? target->weak_from_this() : std::weak_ptr<Clip>{};
  if (target) bubble(target, Pointer::Press, p);
}

void Stage::pointerUp(Vec2 p) {
  pointerDown_ = false;
  auto pressed = pressedWeak_.lock();
  pressedWeak_.reset();
  Clip* hit = hitTest(p);
  if (!hit) return;
  auto released = hit->self();

  // The click goes to the deepest clip that holds both ends of the tap.
  std::shared_ptr<Clip> common;
  if (pressed && !pressed->discarded() && onStage(*pressed, root_.get())) {
    std::unordered_set<const Clip*> above;
    for (const Clip* c = pressed.get(); c; c = c->parent()) above.insert(c);
    for (Clip* c = released.get(); c; c = c->parent())
      if (above.count(c)) {
        common = c->self();
        break;
      }
  }
  bubble(released.get(), Pointer::Release, p);
  if (common && !common->discarded()) bubble(common.get(), Pointer::Click, p);
}

}  // namespace eng
