// Shots are written with libpng itself: the game links no image library
// beyond it, which a launch would pay for in loading time.
#pragma once

#include <string>

struct SDL_Surface;

namespace plat {

// Writes the surface as an RGBA PNG at path; an empty string, or what went
// wrong.
std::string writePng(const SDL_Surface& surface, const std::string& path);

}  // namespace plat
