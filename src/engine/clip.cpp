// Clips: the tree, the timeline (frames, labels, gotos) and the layers that a
// clip's declared layout puts on spans of its frames.
#include "clip.hpp"

#include <algorithm>
#include <string>

#include "platform.hpp"
#include "stage.hpp"

namespace eng {

namespace {

const std::string kNoClass;

// Share of the way between two keys after easing; `ease` > 0 slows the end,
// < 0 slows the start, like the timeline tweens our art tools export.
float eased(float t, float ease) {
  return t + ease * t * (1 - t);
}

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

Place between(const Place& a, const Place& b, float t) {
  return {lerp(a.x, b.x, t),
          lerp(a.y, b.y, t),
          lerp(a.scaleX, b.scaleX, t),
          lerp(a.scaleY, b.scaleY, t),
          lerp(a.rotation, b.rotation, t),
          lerp(a.alpha, b.alpha, t)};
}

bool inSpan(const Layer& l, int frame) {
  return frame >= l.from && frame <= l.to;
}

}  // namespace

Clip::Clip(Stage& stage, const ClipDef* def, LayerKind kind) : stage_(&stage), def_(def), kind_(kind) {
  if (def_ && def_->hasScrollRect) scrollRect = def_->scrollRect;
}

Clip::~Clip() {
  // Children that outlive us (someone else holds them) must not point back.
  for (auto& c : children_) c->parent_ = nullptr;
}

const std::string& Clip::className() const {
  return def_ ? def_->cls : kNoClass;
}

Clip* Clip::root() const {
  return stage_->root();
}

Clip* Clip::child(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Clip* Clip::find(std::string_view dottedPath) const {
  if (dottedPath.empty()) return nullptr;
  const Clip* at = this;
  while (at) {
    const auto dot = dottedPath.find('.');
    Clip* next = at->child(dottedPath.substr(0, dot));
    if (dot == std::string_view::npos) return next;
    dottedPath.remove_prefix(dot + 1);
    at = next;
  }
  return nullptr;
}

Clip& Clip::addChild(std::shared_ptr<Clip> c) {
  return addChildAt(std::move(c), children_.size());
}

Clip& Clip::addChildAt(std::shared_ptr<Clip> c, std::size_t index) {
  if (!c) {
    stage_->log().warn("clip: addChild on '" + name_ + "' with no clip");
    return *this;
  }
  for (const Clip* p = this; p; p = p->parent_) {
    if (p == c.get()) {
      stage_->log().warn("clip: '" + name_ + "' cannot hold its own ancestor '" + c->name_ + "'");
      return *c;
    }
  }
  if (c->parent_ == this) {
    // Bringing a child forward: a layer child stays one, so its frames still
    // own it and do not make it a second time.
    Clip& same = *c;
    setChildIndex(same, index);
    return same;
  }
  if (c->parent_) c->parent_->removeChild(*c);
  c->layerIndex_ = -1;
  c->parent_ = this;
  Clip& added = *c;
  children_.insert(children_.begin() + std::min(index, children_.size()), std::move(c));
  return added;
}

void Clip::removeChild(Clip& c) {
  const std::size_t i = childIndex(c);
  if (i == children_.size()) return;
  if (c.layerIndex_ >= 0 && std::size_t(c.layerIndex_) < layerDropped_.size())
    layerDropped_[c.layerIndex_] = true;
  c.parent_ = nullptr;
  children_.erase(children_.begin() + i);  // may free c: touch it no more
}

void Clip::setChildIndex(Clip& c, std::size_t index) {
  const std::size_t i = childIndex(c);
  if (i == children_.size()) return;
  auto keep = children_[i];
  children_.erase(children_.begin() + i);
  children_.insert(children_.begin() + std::min(index, children_.size()), std::move(keep));
}

std::size_t Clip::childIndex(const Clip& c) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == &c) return i;
  return children_.size();
}

void Clip::discard() {
  auto keep = weak_from_this().lock();  // the parent may hold the last reference
  if (parent_) {
    Clip* p = parent_;
    parent_ = nullptr;
    p->children_.erase(p->children_.begin() + p->childIndex(*this));
  }
  std::vector<Clip*> todo{this};
  while (!todo.empty()) {
    Clip* c = todo.back();
    todo.pop_back();
    c->discarded_ = true;
    for (auto& ch : c->children_) todo.push_back(ch.get());
  }
}

// --- timeline ---

int Clip::totalFrames() const {
  return def_ ? std::max(1, def_->frames) : 1;
}

std::string Clip::currentLabel() const {
  if (def_)
    for (const auto& [label, frame] : def_->labels)
      if (frame == frame_) return label;
  return {};
}

int Clip::frameOf(std::string_view label) const {
  if (def_)
    for (const auto& [name, frame] : def_->labels)
      if (name == label) return frame;
  return 0;
}

void Clip::gotoAndStop(int frame) {
  playing_ = false;
  frame = std::clamp(frame, 1, totalFrames());
  if (frame != frame_) enterFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
  playing_ = true;
  frame = std::clamp(frame, 1, totalFrames());
  if (frame != frame_) enterFrame(frame);
}

void Clip::gotoAndStop(std::string_view label) {
  if (const int f = frameOf(label)) return gotoAndStop(f);
  noLabel(label);
}

void Clip::gotoAndPlay(std::string_view label) {
  if (const int f = frameOf(label)) return gotoAndPlay(f);
  noLabel(label);
}

void Clip::noLabel(std::string_view label) const {
  stage_->log().warn("clip: '" + name_ + "' (" + className() + ") has no label '" + std::string(label) + "'");
}

void Clip::advanceFrame() {
  if (frame_ == 0) return start();
  const int total = totalFrames();
  if (total <= 1) return;
  enterFrame(frame_ >= total ? 1 : frame_ + 1);
}

void Clip::start() {
  if (frame_ == 0) enterFrame(1);
}

void Clip::enterFrame(int frame) {
  frame_ = frame;
  enteredOnTick_ = stage_->framesShown();
  auto keep = weak_from_this().lock();  // an action may drop the last owner
  syncLayers();
  // A child's frame-1 action may have sent us to another frame already; that
  // entry ran everything for the frame we now show.
  if (frame_ != frame || discarded_) return;
  runFrameAction();
}

void Clip::runFrameAction() {
  if (discarded_) return;
  const ClipLibrary& lib = stage_->library();
  const int frame = frame_;
  if (const FrameAction* a = lib.actionFor(className(), frame)) (*a)(*this);
  if (discarded_ || frame_ != frame) return;  // a goto in the action did the rest
  if (const FrameAction* every = lib.everyFrameFor(className())) (*every)(*this);
}

void Clip::syncLayers() {
  if (!def_ || def_->layers.empty()) return;
  const auto& layers = def_->layers;
  const int frame = frame_;
  layerDropped_.resize(layers.size(), false);

  // Layers whose span is over: their children are discarded for good.
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (!inSpan(layers[i], frame)) layerDropped_[i] = false;
  for (std::size_t i = children_.size(); i-- > 0;) {
    if (i >= children_.size()) continue;
    Clip& c = *children_[i];
    if (c.layerIndex_ >= 0 && !inSpan(layers[c.layerIndex_], frame)) c.discard();
  }

  // Layers that begin here: made now, all before any of them runs, so that a
  // child's frame-1 action already finds its siblings.
  for (std::size_t li = 0; li < layers.size(); ++li) {
    const Layer& l = layers[li];
    if (!inSpan(l, frame) || layerDropped_[li]) continue;
    auto have = std::find_if(children_.begin(), children_.end(),
                             [&](const auto& c) { return c->layerIndex_ == int(li); });
    if (have != children_.end()) {
      if (!l.keys.empty()) applyKeys(li, **have);
      continue;
    }
    std::shared_ptr<Clip> c;
    if (l.kind == LayerKind::Clip) {
      c = stage_->library().construct(*stage_, l.cls);
      if (!c) {
        stage_->log().warn("clip: unknown clip class '" + l.cls + "' for '" + l.name + "' in '" +
                           className() + "'; left empty");
        c = std::make_shared<Clip>(*stage_, nullptr);
      }
    } else {
      c = std::make_shared<Clip>(*stage_, nullptr, l.kind);
      c->image = l.image;
      c->centred = l.centred;
      c->text = l.text;
      c->textStyle = l.style;
      c->box = l.box;
    }
    c->name_ = l.name;
    c->setPlace(l.at);
    c->visible = l.visible;
    if (!l.keys.empty()) applyKeys(li, *c);
    // Declared order: above the layer children of lower layers, below those
    // of higher layers; children the game added on top stay on top.
    std::size_t at = 0;
    for (std::size_t k = 0; k < children_.size(); ++k)
      if (children_[k]->layerIndex_ >= 0 && children_[k]->layerIndex_ < int(li)) at = k + 1;
    c->parent_ = this;
    c->layerIndex_ = int(li);
    children_.insert(children_.begin() + at, std::move(c));
  }

  // New child clips enter frame 1, bottom to top. Any of them may change the
  // tree, so walk a copy and skip what has gone.
  const auto snapshot = children_;
  for (const auto& c : snapshot) {
    if (frame_ != frame || discarded_) return;
    if (c->parent_ != this || c->discarded_ || c->layerIndex_ < 0 || c->isLeaf()) continue;
    c->start();
  }
}

void Clip::applyKeys(std::size_t layerIndex, Clip& c) const {
  const auto& keys = def_->layers[layerIndex].keys;
  if (keys.empty()) return;
  const Key* before = nullptr;
  const Key* after = nullptr;
  for (const Key& k : keys) {
    if (k.frame <= frame_ && (!before || k.frame >= before->frame)) before = &k;
    if (k.frame > frame_ && (!after || k.frame < after->frame)) after = &k;
  }
  if (!before) return c.setPlace(after->at);
  if (!after) return c.setPlace(before->at);
  const float t = float(frame_ - before->frame) / float(after->frame - before->frame);
  c.setPlace(between(before->at, after->at, eased(t, std::clamp(before->ease, -1.0f, 1.0f))));
}

// --- transform and look ---

void Clip::setPlace(const Place& p) {
  x = p.x;
  y = p.y;
  scaleX = p.scaleX;
  scaleY = p.scaleY;
  rotation = p.rotation;
  alpha = p.alpha;
}

Affine Clip::worldTransform() const {
  Affine m = localTransform();
  for (const Clip* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
  return m;
}

Rect Clip::ownBounds() const {
  switch (kind_) {
    case LayerKind::Image: {
      const Vec2 s = stage_->images().size(image);
      return centred ? Rect{-s.x / 2, -s.y / 2, s.x, s.y} : Rect{0, 0, s.x, s.y};
    }
    case LayerKind::Text:
    case LayerKind::HitArea:
      return box;
    case LayerKind::Clip:
      break;
  }
  return {};
}

namespace {

Rect intersected(const Rect& a, const Rect& b) {
  const float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  const float r = std::min(a.x + a.w, b.x + b.w), bt = std::min(a.y + a.h, b.y + b.h);
  if (r <= l || bt <= t) return {};
  return {l, t, r - l, bt - t};
}

Rect boundsBelow(const Clip& c, const Affine& toStage) {
  if (!c.visible) return {};
  if (c.isLeaf()) {
    const Rect own = c.ownBounds();
    return own.empty() ? Rect{} : toStage.mapRect(own);
  }
  Rect r;
  for (const auto& ch : c.children()) r = r.united(boundsBelow(*ch, toStage * ch->localTransform()));
  if (c.scrollRect && !r.empty()) r = intersected(r, toStage.mapRect(*c.scrollRect));
  if (c.window && !r.empty()) r = intersected(r, (toStage * c.localTransform().inverse()).mapRect(*c.window));
  return r;
}

}  // namespace

Rect Clip::stageBounds() const {
  return boundsBelow(*this, worldTransform());
}

// --- input ---

void Clip::on(Pointer type, const std::string& key, Handler h) {
  auto id = std::make_pair(type, key);
  if (handlers_.count(id)) return;
  handlers_.emplace(id, std::move(h));
  handlerOrder_.push_back(std::move(id));
}

void Clip::off(Pointer type, const std::string& key) {
  const auto id = std::make_pair(type, key);
  if (!handlers_.erase(id)) return;
  handlerOrder_.erase(std::find(handlerOrder_.begin(), handlerOrder_.end(), id));
}

bool Clip::hasHandler(Pointer type, const std::string& key) const {
  return handlers_.count({type, key}) != 0;
}

void Clip::dispatch(PointerEvent& e) {
  auto keep = weak_from_this().lock();
  e.currentTarget = this;
  // Handlers may attach, remove or replace handlers: run from a copy of the
  // order and a copy of each handler.
  std::vector<std::pair<Pointer, std::string>> order;
  for (const auto& id : handlerOrder_)
    if (id.first == e.type) order.push_back(id);
  for (const auto& id : order) {
    if (discarded_) return;
    auto it = handlers_.find(id);
    if (it == handlers_.end()) continue;
    Handler h = it->second;
    e.currentTarget = this;
    h(e);
  }
}

}  // namespace eng
