// Shots are written with libpng itself: the game links no image library
// beyond it, which a launch would pay for in loading time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct SDL_Surface;

namespace plat {

// A PNG of RGBA pixels written a band of rows at a time, so that a window's
// picture need not be held whole a second time to be saved.
class PngRows {
 public:
  PngRows(const std::string& path, int width, int height);
  ~PngRows();
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  // The next `count` rows, `pitch` bytes apart; false once anything failed.
  bool add(const uint8_t* rows, int pitch, int count);
  // Ends the file: an empty string, or what went wrong (the file is removed).
  std::string finish();

 private:
  void fail(const std::string& why);
  void close();

  std::string path_;
  std::string error_;
  std::FILE* file_ = nullptr;
  void* png_ = nullptr;  // libpng's write and info structures
  void* info_ = nullptr;
  bool created_ = false;
  int rowsLeft_ = 0;
};

// The surface as an RGBA PNG at path: an empty string, or what went wrong.
std::string writePng(const SDL_Surface& surface, const std::string& path);

}  // namespace plat
