// Drawing: one walk of the visible tree per presented frame, handing every
// image and text to the renderer with its world transform, alpha and glow.
#include <bit>
#include <cstring>

#include "stage.hpp"

namespace eng {

namespace {

// Takes what a frame would draw into a running 64-bit digest instead.
class Digest final : public Renderer {
 public:
  uint64_t value = 0xCBF29CE484222325ull;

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
  void word(uint64_t v) {
    value ^= v + 0x9E3779B97F4A7C15ull + (value << 6) + (value >> 2);
    value *= 0x100000001B3ull;
  }
  void mix(float f) { word(std::bit_cast<uint32_t>(f)); }
  void mix(const std::string& s) {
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

}  // namespace

uint64_t Stage::pictureStamp() const {
  Digest d;
  render(d);
  return d.value;
}

void Stage::render(Renderer& r) const {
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
  const Glow* g = c.glow ? &*c.glow : glow;
  switch (c.kind()) {
    case LayerKind::Image: {
      if (c.centred) {
        const Vec2 s = images_.size(c.image);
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
  if (c.window) r.pushClip(m.mapRect(*c.window));
  if (c.scrollRect) r.pushClip(world.mapRect(*c.scrollRect));
  for (const auto& child : c.children()) draw(*child, world, a, g, r);
  if (c.scrollRect) r.popClip();
  if (c.window) r.popClip();
}

}  // namespace eng
