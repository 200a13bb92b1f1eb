// The four DejaVu faces the game writes with, opened on demand at each pixel
// size a text needs (text is rasterised at the output scale to stay crisp).
// A missing font file is reported once and its texts draw nothing.
#pragma once

#include <filesystem>
#include <map>
#include <tuple>

#include "engine/platform.hpp"
#include "platform/stderr_log.hpp"

typedef struct _TTF_Font TTF_Font;

namespace plat {

class FontSet {
 public:
  // Initialises SDL_ttf.
  explicit FontSet(std::filesystem::path fontDir, eng::Log& log = stderrLog());
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // nullptr when the face cannot be opened.
  TTF_Font* get(bool serif, bool bold, int pixelSize);

 private:
  std::filesystem::path dir_;
  eng::Log& log_;
  bool ttfReady_ = false;
  std::map<std::tuple<bool, bool, int>, TTF_Font*> fonts_;
  bool reported_[2][2] = {{false, false}, {false, false}};
};

}  // namespace plat
