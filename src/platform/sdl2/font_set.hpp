// The four DejaVu faces the game writes with, opened on demand and set to the
// pixel size a text needs (text is rasterised at the output scale to stay
// crisp).
// A missing font file is reported once and its texts draw nothing.
#pragma once

#include <filesystem>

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

  // nullptr when the face cannot be opened. The font stays at this size
  // until the next call for the same face.
  TTF_Font* get(bool serif, bool bold, int pixelSize);

 private:
  std::filesystem::path dir_;
  eng::Log& log_;
  bool ttfReady_ = false;
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
    bool tried = false;
  };
  Face faces_[2][2];
};

}  // namespace plat
