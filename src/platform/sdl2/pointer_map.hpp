// Where a point of the window lands on the stage. The stage fills the
// window exactly, each axis stretched on its own, so this is a plain
// per-axis scale; a touch arrives already normalised to 0..1.
#pragma once

#include "engine/stage.hpp"

namespace plat {

inline eng::Vec2 windowToStage(float x, float y, int windowW, int windowH) {
  if (windowW <= 0 || windowH <= 0) return {0, 0};
  return {x * eng::Stage::kWidth / float(windowW), y * eng::Stage::kHeight / float(windowH)};
}

inline eng::Vec2 touchToStage(float nx, float ny) {
  return {nx * eng::Stage::kWidth, ny * eng::Stage::kHeight};
}

}  // namespace plat
