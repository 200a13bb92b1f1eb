// What the engine needs to know about baked art without touching files:
// each image's size in stage units and its shape for hit-testing. The
// platform loads the art and answers.
#pragma once

#include <string>

#include "geometry.hpp"

namespace eng {

class ImageBank {
 public:
  virtual ~ImageBank() = default;
  // Size in stage units (baked pixels / 2); {0, 0} for an unknown image.
  virtual Vec2 size(const std::string& id) const = 0;
  // True where the image is opaque enough to take a tap. (x, y) are stage
  // units from the image's top-left corner.
  virtual bool opaqueAt(const std::string& id, float x, float y) const = 0;
};

}  // namespace eng
