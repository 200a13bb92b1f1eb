// Drawing: one walk of the visible tree per presented frame, handing every
// image and text to the renderer with its world transform, alpha and glow.
#include <algorithm>
#include <bit>
#include <cstring>

#include "stage.hpp"

namespace eng {

namespace {

// Takes what a frame would draw into a running 64-bit digest instead.
class Digest final : public Renderer {
 public:
  uint64_t value = 0xCBF29CE484222325ull;

  // Each kind of call starts with its own number, so a pushClip and a drawText that carry similar
  // values still feed different words into the digest.
  void begin() override { word(1); }
  void drawImage(const std::string& id, const Affine& m, float alpha, const Glow* glow) override {
    word(2);
    mix(id);
    mix(m);
    mix(alpha);
    if (glow) {
      word(glow->color);
      for (float f : {glow->alpha, glow->blurX, glow->blurY, glow->strength}) mix(f);
      word(uint64_t(glow->quality));
    }
  }
  void drawText(const std::string& text, const TextStyle& style, const Rect& box, const Affine& m,
                float alpha) override {
    word(3);
    mix(text);
    mix(style.size);
    // The colour is widened before the shift so its top bits survive, and the style settings fill
    // the low byte. Colour 0xFF0000 with align 1, bold and no serif gives 0xFF000006.
    word(uint64_t(style.color) << 8 | uint64_t(style.align) << 2 | uint64_t(style.bold) << 1 | style.serif);
    mix(box);
    mix(m);
    mix(alpha);
  }
  void pushClip(const Rect& r) override {
    word(4);
    mix(r);
  }
  void popClip() override { word(5); }
  void end() override { word(6); }

 private:
  // Each step depends on the value so far, so the same calls in another order give another digest.
  void word(uint64_t v) {
    value ^= v + 0x9E3779B97F4A7C15ull + (value << 6) + (value >> 2);
    value *= 0x100000001B3ull;
  }
  // Compares bits, not numbers: 0.0 and -0.0 count as different.
  void mix(float f) { word(std::bit_cast<uint32_t>(f)); }
  void mix(const std::string& s) {
    // The length goes in first because the last word is padded with zeros. A 10-byte string gives
    // its length, one full word, then two bytes and six zeros.
    word(s.size());
    for (std::size_t i = 0; i < s.size(); i += 8) {
      uint64_t w = 0;
      std::memcpy(&w, s.data() + i, std::min<std::size_t>(8, s.size() - i));
      word(w);
    }
  }
  void mix(const Affine& m) {
    for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty}) mix(f);
  }
  void mix(const Rect& r) {
    for (float f : {r.x, r.y, r.w, r.h}) mix(f);
  }
};

// Finds the last image that hides the whole output, asking the renderer.
class CoverFinder final : public Renderer {
 public:
  explicit CoverFinder(const Renderer& r) : r_(r) {}
  int leaves = 0;
  int cover = -1;  // leaf number of the last cover, -1 for none

  void begin() override {}
  void drawImage(const std::string& id, const Affine& m, float alpha, const Glow*) override {
    // A later cover overwrites an earlier one, so the topmost wins. Inside a clip rectangle even
    // solid art may be cut short of the edges, so it is not asked about.
    if (clips_ == 0 && r_.covers(id, m, alpha)) cover = leaves;
    ++leaves;
  }
  void drawText(const std::string&, const TextStyle&, const Rect&, const Affine&, float) override {
    ++leaves;
  }
  void pushClip(const Rect&) override { ++clips_; }
  void popClip() override { --clips_; }
  void end() override {}

 private:
  const Renderer& r_;
  int clips_ = 0;
};

// Hands over only what is not hidden: the leaves before the cover are passed over.
class AboveCover final : public Renderer {
 public:
  AboveCover(Renderer& r, int cover) : r_(r), cover_(cover) {}
  void begin() override { r_.begin(); }
  void drawImage(const std::string& id, const Affine& m, float alpha, const Glow* glow) override {
    // Leaves must be counted exactly as CoverFinder counts them, texts included. With cover 3,
    // leaves 0 to 2 are passed over and leaf 3, the cover itself, is drawn.
    if (leaf_++ < cover_) {
      r_.passOver(id);
    } else {
      r_.drawImage(id, m, alpha, glow);
    }
  }
  void drawText(const std::string& text, const TextStyle& style, const Rect& box, const Affine& m,
                float alpha) override {
    if (leaf_++ >= cover_) r_.drawText(text, style, box, m, alpha);
  }
  // Clip rectangles go through even when all the leaves inside are hidden, which keeps pushes and
  // pops paired.
  void pushClip(const Rect& r) override { r_.pushClip(r); }
  void popClip() override { r_.popClip(); }
  void end() override { r_.end(); }

 private:
  Renderer& r_;
  const int cover_;
  int leaf_ = 0;
};

}  // namespace

// Takes the plain walk, so a change behind a covering image alters the stamp too.
uint64_t Stage::pictureStamp() const {
  Digest d;
  walk(d);
  return d.value;
}

// Follows a layout as it would stand on its first frame, without building clips, and adds the
// images that would touch the stage to expected_.
void Stage::addFirstLook(const Layer& l, const Affine& parent, std::vector<const ClipDef*>& path) {
  if (l.from > 1 || !l.visible) return;
  const Place& at = l.keys.empty() ? l.at : l.keys.front().at;
  if (at.alpha <= 0) return;
  const Affine m = parent * Affine::make(at.x, at.y, at.scaleX, at.scaleY, at.rotation);
  if (l.kind == LayerKind::Image) {
    const Vec2 s = images_.size(l.image);
    const Rect own = l.centred ? Rect{-s.x / 2, -s.y / 2, s.x, s.y} : Rect{0, 0, s.x, s.y};
    const Rect onStage = m.mapRect(own);
    // Merely touching an edge does not count: an image whose left side is at x = 800 is left out.
    // So is one of unknown size, whose rectangle is empty.
    const bool shows = !own.empty() && onStage.x < kWidth && onStage.y < kHeight &&
                       onStage.x + onStage.w > 0 && onStage.y + onStage.h > 0;
    if (shows && std::find(expected_.begin(), expected_.end(), l.image) == expected_.end())
      expected_.push_back(l.image);
    return;
  }
  const ClipDef* def = l.kind == LayerKind::Clip ? library_.find(l.cls) : nullptr;
  // A layout that holds itself, however deep, is looked at once.
  if (!def || std::find(path.begin(), path.end(), def) != path.end()) return;
  // Holds only the layouts now being descended through, so a class used twice side by side is
  // followed in both places.
  path.push_back(def);
  for (const Layer& k : def->layers) addFirstLook(k, m, path);
  path.pop_back();
}

void Stage::expectFrames(const std::vector<int>& rootFrames) {
  expected_.clear();
  // Raised even if the list ends up empty, so the renderer learns that the old one no longer
  // holds.
  ++expectedGeneration_;
  const ClipDef* def = root_ ? root_->def() : nullptr;
  if (!def) return;
  const int shown = root_->currentFrame();
  std::vector<const ClipDef*> path{def};
  for (const int f : rootFrames) {
    for (const Layer& l : def->layers) {
      // Layers already on the root's current frame are skipped: with frame 5 showing, a layer on
      // frames 3 to 8 adds nothing for frame 7.
      if (f < l.from || f > l.to || (shown >= l.from && shown <= l.to)) continue;
      Layer onFrame = l;
      onFrame.from = 1;  // the root's own frame f stands for the layer's first
      addFirstLook(onFrame, root_->localTransform(), path);
    }
  }
}

void Stage::render(Renderer& r) const {
  r.prepare(expectedGeneration_, expected_);
  CoverFinder covers(r);
  if (root_) draw(*root_, Affine{}, 1.0f, nullptr, covers);
  // -1 means no cover, and 0 means the cover is the first leaf with nothing beneath it. Either way
  // a plain walk does.
  if (covers.cover <= 0) return walk(r);
  AboveCover above(r, covers.cover);
  walk(above);
}

void Stage::walk(Renderer& r) const {
  r.begin();
  if (root_) draw(*root_, Affine{}, 1.0f, nullptr, r);
  r.end();
}

// m and alpha are the parent's world values; glow is the nearest glowing
// ancestor's.
void Stage::draw(const Clip& c, const Affine& m, float alpha, const Glow* glow, Renderer& r) const {
  if (!c.visible) return;
  const float a = alpha * c.alpha;
  if (a <= 0) return;  // nothing below can show
  Affine world = m * c.localTransform();
  // The nearest glow replaces one from further up; they do not add up.
  const Glow* g = c.glow ? &*c.glow : glow;
  switch (c.kind()) {
    case LayerKind::Image: {
      if (c.centred) {
        const Vec2 s = images_.size(c.image);
        // Multiplied on the right, the shift happens in the image's own units before scaling and
        // rotation, so the image turns about its centre. A 40 x 20 image moves by (-20, -10).
        world = world * Affine{1, 0, 0, 1, -s.x / 2, -s.y / 2};
      }
      r.drawImage(c.image, world, a, g);
      return;
    }
    case LayerKind::Text:
      if (!c.text.empty()) r.drawText(c.text, c.textStyle, c.box, world, a);
      return;
    case LayerKind::HitArea:
      return;
    case LayerKind::Clip:
      break;
  }
  // The window is in the parent's units and so goes through m, while scrollRect is in the clip's
  // own and goes through world. Under rotation both become their upright bounding boxes.
  if (c.window) r.pushClip(m.mapRect(*c.window));
  if (c.scrollRect) r.pushClip(world.mapRect(*c.scrollRect));
  // Later children are drawn over earlier ones; hit-testing goes through them in reverse to match.
  for (const auto& child : c.children()) draw(*child, world, a, g, r);
  if (c.scrollRect) r.popClip();
  if (c.window) r.popClip();
}

}  // namespace eng
