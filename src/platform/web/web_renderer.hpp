// Draws the stage on the page's canvas (2D context). The 800 x 480 stage is
// stretched to fill the canvas exactly, each axis on its own, as the desktop
// fills its window; the canvas has the screen's own pixels (devicePixelRatio),
// so art and text stay sharp on a high-density phone. Images keep their full
// transform and alpha, the glow is the desktop's blurred halo, text is drawn
// in the game's DejaVu faces, and clip rectangles are whole output pixels.
#pragma once

#include <vector>

#include "engine/renderer.hpp"
#include "platform/pixel_clip.hpp"
#include "platform/web/web_art.hpp"

namespace web {

class CanvasRenderer final : public eng::Renderer {
 public:
  explicit CanvasRenderer(const WebArt& art) : art_(art) {}

  void begin() override;
  void drawImage(const std::string& id, const eng::Affine& toStage, float alpha,
                 const eng::Glow* glow) override;
  void drawText(const std::string& text, const eng::TextStyle& style, const eng::Rect& box,
                const eng::Affine& toStage, float alpha) override;
  void pushClip(const eng::Rect& stageRect) override;
  void popClip() override;
  void end() override;

 private:
  using PixelRect = plat::PixelRect;
  // Whether a quad with these corners shows at all on the canvas.
  bool onCanvas(const eng::Rect& local, const eng::Affine& m) const;

  const WebArt& art_;
  float sx_ = 1;
  float sy_ = 1;
  std::vector<PixelRect> clips_;
  int pushed_ = 0;  // clips the canvas holds (an empty one is not pushed)
  std::vector<bool> pushedHere_;
  bool clippedAway_ = false;
};

}  // namespace web
