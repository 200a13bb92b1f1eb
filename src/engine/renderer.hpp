// The drawing contract between the engine and the platform. The engine walks
// the visible tree once per presented frame and hands each leaf over with its
// full transform to stage coordinates; the platform maps the 800 x 480 stage
// onto its target. Stage::render brackets one frame with begin and end, once
// each: a loop that draws a frame calls render and nothing else.
#pragma once

#include <string>

#include "clip_def.hpp"
#include "geometry.hpp"

namespace eng {

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void begin() = 0;
  // The image's top-left is the local origin; `toStage` maps local units.
  virtual void drawImage(const std::string& id, const Affine& toStage, float alpha, const Glow* glow) = 0;
  virtual void drawText(const std::string& text, const TextStyle& style, const Rect& box,
                        const Affine& toStage, float alpha) = 0;
  // Limits drawing to a stage rectangle until the matching popClip; nested
  // clips intersect.
  virtual void pushClip(const Rect& stageRect) = 0;
  virtual void popClip() = 0;
  virtual void end() = 0;
};

}  // namespace eng
