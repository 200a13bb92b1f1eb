// Clip rectangles in output pixels, as both renderers keep them: a stage
// rectangle widened to whole pixels, cut to the clip it is nested in.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/geometry.hpp"

namespace plat {

struct PixelRect {
  int x, y, w, h;
};

// `outer` is the clip this one is nested in, or null for the whole output.
// An empty result (w or h 0) means nothing inside it shows.
inline PixelRect nestedClip(const eng::Rect& r, float sx, float sy, const PixelRect* outer) {
  PixelRect p{int(std::floor(r.x * sx)), int(std::floor(r.y * sy)), 0, 0};
  int right = int(std::ceil((r.x + r.w) * sx)), bottom = int(std::ceil((r.y + r.h) * sy));
  if (outer) {
    p.x = std::max(p.x, outer->x);
    p.y = std::max(p.y, outer->y);
    right = std::min(right, outer->x + outer->w);
    bottom = std::min(bottom, outer->y + outer->h);
  }
  p.w = std::max(0, right - p.x);
  p.h = std::max(0, bottom - p.y);
  return p;
}

}  // namespace plat
