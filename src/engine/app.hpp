// What a platform loop drives: the stage to advance, feed pointer input to
// and draw, and the device events to raise. The game implements it; it
// asks to leave through Lifecycle::exit, which the loop watches.
#pragma once

#include "platform.hpp"
#include "stage.hpp"

namespace eng {

class Game {
 public:
  virtual ~Game() = default;
  virtual Stage& stage() = 0;
  virtual AppEvents& events() = 0;
};

}  // namespace eng
