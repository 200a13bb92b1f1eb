/*
 * Turns the stage's draw calls into glue calls, leaving out what cannot show. Images and text go
 * out in stage units with their transform; only clips are scaled here to output pixels. A frame
 * runs from begin() to end(), and the clip stacks in between must stay in step with the clips the
 * canvas holds.
 */
#include "platform/web/web_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/stage.hpp"
#include "platform/web/web_js.hpp"

namespace web {

void CanvasRenderer::begin() {
  int32_t size[2] = {800, 480};
  tv_begin(size);
  if (size[0] <= 0 || size[1] <= 0) size[0] = 800, size[1] = 480;
  // A 1600 x 720 canvas gives scales of 2 and 1.5.
  sx_ = float(size[0]) / eng::Stage::kWidth;
  sy_ = float(size[1]) / eng::Stage::kHeight;
  // A frame left with clips open (it cannot, but a canvas keeps its state)
  // starts clean.
  for (; pushed_ > 0; --pushed_) tv_pop_clip();
  clips_.clear();
  pushedHere_.clear();
  clippedAway_ = false;
}

void CanvasRenderer::end() {
  for (; pushed_ > 0; --pushed_) tv_pop_clip();
  tv_end();
}

bool CanvasRenderer::onCanvas(const eng::Rect& local, const eng::Affine& m) const {
  if (clippedAway_) return false;
  const eng::Rect r = m.mapRect(local);
  // A rectangle that merely touches the stage's edge, such as one ending at x = 0, counts as
  // outside.
  return r.x + r.w > 0 && r.y + r.h > 0 && r.x < eng::Stage::kWidth && r.y < eng::Stage::kHeight;
}

void CanvasRenderer::drawImage(const std::string& id, const eng::Affine& m, float alpha,
                               const eng::Glow* glow) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (alpha <= 0) return;
  const int index = art_.indexOf(id);
  if (index < 0) return;
  const WebArt::Image& img = art_.image(index);
  const float w = float(img.width) / WebArt::kBakeScale, h = float(img.height) / WebArt::kBakeScale;
  if (glow) {
    // The glow is tested on its own larger box, since a halo can show while its image is off the
    // stage. With quality 2 and blurs of 10 and 6 the reach is 21, so a 100 x 50 image is tested
    // as 142 x 92.
    const float reach = float(std::clamp(glow->quality, 1, 3)) * std::max(glow->blurX, glow->blurY) + 1;
    if (onCanvas({-reach, -reach, w + 2 * reach, h + 2 * reach}, m))
      tv_draw_glow(index, glow->color, glow->alpha, glow->blurX * WebArt::kBakeScale / 2,
                   glow->blurY * WebArt::kBakeScale / 2, glow->strength, glow->quality, m.a, m.b, m.c, m.d,
                   m.tx, m.ty, w, h, alpha);
  }
  // The image comes after its glow so that it lies on top of the halo.
  if (onCanvas({0, 0, w, h}, m)) tv_draw_image(index, m.a, m.b, m.c, m.d, m.tx, m.ty, w, h, alpha);
}

void CanvasRenderer::drawText(const std::string& text, const eng::TextStyle& style, const eng::Rect& box,
                              const eng::Affine& m, float alpha) {
  if (text.empty() || alpha <= 0 || style.size <= 0 || clippedAway_) return;
  const int align = style.align == eng::Align::Centre ? 1 : style.align == eng::Align::Right ? 2 : 0;
  tv_draw_text(text.c_str(), style.size, style.color, align, style.bold, style.serif, box.x, box.y, box.w,
               m.a, m.b, m.c, m.d, m.tx, m.ty, std::min(alpha, 1.0f));
}

void CanvasRenderer::pushClip(const eng::Rect& r) {
  const PixelRect p = plat::nestedClip(r, sx_, sy_, clips_.empty() ? nullptr : &clips_.back());
  clips_.push_back(p);
  clippedAway_ = p.w <= 0 || p.h <= 0;
  // The canvas intersects nested clips itself; an empty one draws nothing.
  const bool push = !clippedAway_;
  if (push) {
    tv_push_clip(p.x, p.y, p.w, p.h);
    ++pushed_;
  }
  // Records whether this level reached the canvas, so that popClip() does not remove an outer clip
  // when an empty one ends.
  pushedHere_.push_back(push);
}

void CanvasRenderer::popClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  if (pushedHere_.back() && pushed_ > 0) {
    tv_pop_clip();
    --pushed_;
  }
  pushedHere_.pop_back();
  // The clip now innermost decides again, so drawing resumes once an empty clip is popped.
  clippedAway_ = !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
}

}  // namespace web
