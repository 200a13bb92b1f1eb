// The game's baked art as the browser has it: each picture's size from the
// list made at build time (so the screens are laid out before any picture
// arrives), the pictures fetched by URL from art/<id>.png, and a picture's
// tap shape read from its own alpha the first time a tap reaches it. A tap on
// a picture still on its way misses it, as a tap on empty space would.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/image_bank.hpp"
#include "engine/platform.hpp"

namespace web {

class WebArt final : public eng::ImageBank {
 public:
  static constexpr float kBakeScale = 2;
  static constexpr int kHitAlpha = 32;  // as on the desktop: this opaque takes taps

  struct Image {
    std::string id;
    int width = 0;  // baked pixels
    int height = 0;
  };

  // `sizes` holds "<id> <width> <height>" lines; a line that cannot be read
  // is reported and skipped.
  WebArt(const std::string& sizes, eng::Log& log);

  eng::Vec2 size(const std::string& id) const override;
  bool opaqueAt(const std::string& id, float x, float y) const override;

  // -1 (reported the first time) for an id without art.
  int indexOf(const std::string& id) const;
  const Image& image(int index) const { return images_[std::size_t(index)]; }
  std::size_t count() const { return images_.size(); }
  eng::Log& log() const { return log_; }

 private:
  eng::Log& log_;
  std::vector<Image> images_;
  std::unordered_map<std::string, int> index_;
  mutable std::unordered_set<std::string> reported_;
};

}  // namespace web
