#include "platform/sdl2/font_set.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

namespace plat {

namespace {
const char* const kFaces[2][2] = {
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
    {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"},
};
}  // namespace

FontSet::FontSet(std::filesystem::path fontDir, eng::Log& log) : dir_(std::move(fontDir)), log_(log) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_)
    log_.warn(std::string("fonts: SDL_ttf did not start: ") + TTF_GetError() + "; no text will show");
}

FontSet::~FontSet() {
  for (auto& faces : faces_)
    for (Face& f : faces)
      if (f.font) TTF_CloseFont(f.font);
  if (ttfReady_) TTF_Quit();
}

// One font a face, set to each text's size as it is drawn: a font open at
// every size the game writes in (thirty and more) would hold a face and a
// glyph cache each. Texts are drawn once and kept as textures, so the size
// changes only when a new text is made.
TTF_Font* FontSet::get(bool serif, bool bold, int pixelSize) {
  if (!ttfReady_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  Face& face = faces_[serif][bold];
  if (!face.tried) {
    face.tried = true;  // a failure is remembered too, so it is tried once
    const std::filesystem::path file = dir_ / kFaces[serif][bold];
    face.font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!face.font) log_.warn("fonts: cannot open " + file.string() + ": " + TTF_GetError());
    face.size = pixelSize;
  }
  if (face.font && face.size != pixelSize) {
    if (TTF_SetFontSize(face.font, pixelSize) != 0) return nullptr;
    face.size = pixelSize;
  }
  return face.font;
}

}  // namespace plat
