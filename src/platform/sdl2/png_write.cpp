#include "platform/sdl2/png_write.hpp"

#include <SDL.h>
#include <png.h>

namespace plat {

std::string writePng(const SDL_Surface& surface, const std::string& path) {
  SDL_Surface* rgba = nullptr;
  const SDL_Surface* s = &surface;
  if (surface.format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::string("cannot convert the picture: ") + SDL_GetError();
    s = rgba;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(s->w);
  png.height = png_uint_32(s->h);
  png.format = PNG_FORMAT_RGBA;
  std::string error;
  if (!png_image_write_to_file(&png, path.c_str(), 0, s->pixels, s->pitch, nullptr))
    error = png.message[0] ? png.message : "cannot write the file";
  png_image_free(&png);
  if (rgba) SDL_FreeSurface(rgba);
  return error;
}

}  // namespace plat
