// What a platform loop drives: the stage to advance, feed pointer input to
// and draw, and the device events to raise. The game implements it.
#pragma once

#include "platform.hpp"
#include "stage.hpp"

namespace eng {

class Game {
 public:
  virtual ~Game() = default;
  virtual Stage& stage() = 0;
  virtual AppEvents& events() = 0;
  // True once the game has asked the device to exit.
  virtual bool exitRequested() const = 0;
};

}  // namespace eng
