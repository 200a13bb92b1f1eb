/*
 * Builds a table of image names and pixel sizes from a text list, and answers size and hit queries
 * in units of kBakeScale pixels. An image's position in the table is also the number handed to the
 * tv_art functions, so the two must stay in step.
 */
#include "platform/web/web_art.hpp"

#include <cmath>
#include <sstream>

#include "platform/web/web_js.hpp"

namespace web {

WebArt::WebArt(const std::string& sizes, eng::Log& log) : log_(log) {
  std::istringstream in(sizes);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (line.empty()) continue;
    std::istringstream fields(line);
    Image img;
    if (!(fields >> img.id >> img.width >> img.height) || img.width <= 0 || img.height <= 0) {
      log_.warn("art: line " + std::to_string(lineNo) + " of the art list cannot be read: " + line);
      continue;
    }
    // Taken before the push, so a line that was skipped uses up no number.
    index_[img.id] = int(images_.size());
    tv_art_add(int(images_.size()), img.id.c_str());
    images_.push_back(std::move(img));
  }
  if (images_.empty()) log_.warn("art: the art list is empty; every image will be empty");
}

int WebArt::indexOf(const std::string& id) const {
  auto it = index_.find(id);
  if (it != index_.end()) return it->second;
  // The insert succeeds only the first time, so each unknown name is logged once.
  if (reported_.insert(id).second) log_.warn("art: no image \"" + id + "\"");
  return -1;
}

eng::Vec2 WebArt::size(const std::string& id) const {
  const int i = indexOf(id);
  if (i < 0) return {0, 0};
  const Image& img = images_[std::size_t(i)];
  return {float(img.width) / kBakeScale, float(img.height) / kBakeScale};
}

bool WebArt::opaqueAt(const std::string& id, float x, float y) const {
  const int i = indexOf(id);
  if (i < 0) return false;
  const Image& img = images_[std::size_t(i)];
  const float px = std::floor(x * kBakeScale), py = std::floor(y * kBakeScale);
  // Negated as a whole so that NaN, which fails every comparison, is refused before the cast to
  // int.
  if (!(px >= 0 && py >= 0 && px < float(img.width) && py < float(img.height))) return false;
  return tv_art_opaque(i, int(px), int(py), kHitAlpha) != 0;
}

}  // namespace web
