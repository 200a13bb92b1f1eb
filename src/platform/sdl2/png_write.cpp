/*
 * Streams RGBA rows into a PNG through libpng and reports failure as text. The constructor opens
 * the file and writes the header, add() appends bands of rows, and finish() writes the end and
 * returns the outcome. They share error_: once it is set no more rows are written, and fail()
 * closes and removes what was created. writePng() runs the whole sequence for one surface.
 */
#include "platform/sdl2/png_write.hpp"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace plat {

namespace {

// libpng requires that an error handler does not return, so the message is stored in error_ first
// and control then jumps to the latest setjmp.
void onPngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

}  // namespace

PngRows::PngRows(const std::string& path, int width, int height) : path_(path), rowsLeft_(height) {
  if (width <= 0 || height <= 0) {
    fail("the picture is empty");
    return;
  }
  file_ = std::fopen(path.c_str(), "wb");
  created_ = file_ != nullptr;
  png_structp png =
      file_ ? png_create_write_struct(PNG_LIBPNG_VER_STRING, &error_, onPngError, onPngWarning) : nullptr;
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  png_ = png;
  info_ = info;
  if (!info) {
    fail(file_ ? "libpng could not start" : "cannot create the file");
    return;
  }
  // Each method that calls libpng sets its own jump target, since jumping into a function that has
  // already returned is undefined.
  if (setjmp(png_jmpbuf(png))) {
    fail(error_);
    return;
  }
  png_init_io(png, file_);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
}

PngRows::~PngRows() {
  // A file still open without an error means finish() was not called, so the partial picture is
  // removed.
  if (file_ && error_.empty()) fail("the picture was not finished");
  close();
}

bool PngRows::add(const uint8_t* rows, int pitch, int count) {
  if (!error_.empty()) return false;
  if (count > rowsLeft_) {
    fail("more rows than the picture has");
    return false;
  }
  auto png = static_cast<png_structp>(png_);
  if (setjmp(png_jmpbuf(png))) {
    fail(error_);
    return false;
  }
  for (int y = 0; y < count; ++y) png_write_row(png, rows + std::ptrdiff_t(y) * pitch);
  rowsLeft_ -= count;
  return true;
}

std::string PngRows::finish() {
  if (error_.empty() && rowsLeft_ > 0) fail("the picture lacks rows");
  if (error_.empty()) {
    auto png = static_cast<png_structp>(png_);
    if (setjmp(png_jmpbuf(png))) {
      fail(error_);
    } else {
      png_write_end(png, nullptr);
      // Buffered bytes are handed to the system here, so a full disk can still be reported.
      if (std::fflush(file_) != 0) fail("cannot write the file");
    }
  }
  close();
  return error_;
}

void PngRows::fail(const std::string& why) {
  error_ = why.empty() ? "cannot write the file" : why;
  close();
  // created_ stays false when the size is refused or fopen fails, so a file already at that path
  // is left alone.
  if (created_) std::remove(path_.c_str());  // no half picture left behind
}

void PngRows::close() {
  if (png_) {
    auto png = static_cast<png_structp>(png_);
    auto info = static_cast<png_infop>(info_);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    png_ = info_ = nullptr;
  }
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

std::string writePng(const SDL_Surface& surface, const std::string& path) {
  SDL_Surface* rgba = nullptr;
  const SDL_Surface* s = &surface;
  if (surface.format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::string("cannot convert the picture: ") + SDL_GetError();
    s = rgba;
  }
  PngRows png(path, s->w, s->h);
  // The result can be ignored: finish() returns the same error_.
  png.add(static_cast<const uint8_t*>(s->pixels), s->pitch, s->h);
  std::string error = png.finish();
  if (rgba) SDL_FreeSurface(rgba);
  return error;
}

}  // namespace plat
