// Sparkle trails: the stars that an item, a clue sheet or a delivered good
// leaves behind as it flies. Each star lies on top of everything and is
// removed when its fade ends.
#pragma once

#include "engine/clip.hpp"
#include "engine/geometry.hpp"

namespace game {

// A value from [a, b) drawn from the stage's random source.
float getRandom(eng::Stage& stage, float a, float b);

// One star of class `cls` at `at` on the root `top`, on a random frame of its
// look, fading to `alpha` while it drifts by `drift` for `seconds`.
void sparkle(eng::Clip& top, const char* cls, eng::Vec2 at, float scale, double seconds, float alpha,
             eng::Vec2 drift);

}  // namespace game
