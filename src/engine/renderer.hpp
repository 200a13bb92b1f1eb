// The drawing contract between the engine and the platform. The engine walks
// the visible tree once per presented frame and hands each leaf over with its
// full transform to stage coordinates; the platform maps the 800 x 480 stage
// onto its target. Stage::render brackets one frame with begin and end, once
// each: a loop that draws a frame calls render and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "clip_def.hpp"
#include "geometry.hpp"

namespace eng {

class Renderer {
 public:
  virtual ~Renderer() = default;
  // The art the game expects to show soon (the screens it may go to next),
  // handed over before a frame's begin whenever the list is new (a new
  // `generation`): a renderer may decode it ahead and keep it, and let go of
  // art that is neither drawn nor expected. Others ignore it.
  virtual void prepare(uint64_t /*generation*/, const std::vector<std::string>& /*ids*/) {}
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

  // Whether this image, drawn so and outside any clip, hides the whole
  // output (solid art at full opacity over all of it). The stage then hands
  // over nothing drawn before it in that frame, only passOver for the images
  // it hides, which a renderer may keep as if drawn. Default: nothing hides.
  virtual bool covers(const std::string& /*id*/, const Affine& /*toStage*/, float /*alpha*/) const {
    return false;
  }
  virtual void passOver(const std::string& /*id*/) {}
};

}  // namespace eng
