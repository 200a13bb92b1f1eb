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
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* FontSet::get(bool serif, bool bold, int pixelSize) {
  if (!ttfReady_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  const auto key = std::make_tuple(serif, bold, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::filesystem::path file = dir_ / kFaces[serif][bold];
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font && !reported_[serif][bold]) {
    reported_[serif][bold] = true;
    log_.warn("fonts: cannot open " + file.string() + ": " + TTF_GetError());
  }
  fonts_.emplace(key, font);  // a failure is remembered too, so it is tried once
  return font;
}

}  // namespace plat
