// One hint for a stuck player: the step it names and its three levels.
// Found by hintFor (hints.hpp).
#pragma once

#include <array>
#include <string>

namespace game::rules {

struct Hint {
  int step = -1;  // the rules model's step it names, or -1
  int heap = -1;  // or: the model's heap of coins, taken in part, whose rest it names
  // Where to look, what to do, the answer.
  std::array<std::string, 3> levels;
};

}  // namespace game::rules
