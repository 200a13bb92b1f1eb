// Drawing: one walk of the visible tree per presented frame, handing every
// image and text to the renderer with its world transform, alpha and glow.
#include "stage.hpp"

namespace eng {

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
