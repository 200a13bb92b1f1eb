// What a stuck player is told about each dial lock: which clue opens it and
// how that clue gives its code. docs/puzzles.md shows the same rows (a test
// holds them equal), so the page that decides a lock's dials and clue also
// says what its hint reads.
#pragma once

#include <string>
#include <vector>

#include "game/rooms/room_kit.hpp"
#include "game/state/my_var.hpp"

namespace game {

struct LockAnswer {
  Flag used;           // the lock it is for: the lock's own used flag
  const char* key;     // the lock's name on the puzzles page: "num_5342"
  const char* clue;    // which clue to read
  const char* answer;  // the code, and how the clue gives it
};

// One row per lock, in the puzzles page's order.
const std::vector<LockAnswer>& lockAnswers();
// The row of a lock; nullptr for a lock without one.
const LockAnswer* lockAnswer(const Lock& lock);
// How many taps each dial takes from where it starts: "none, 15, 1, 16".
std::string dialTaps(const Lock& lock);

}  // namespace game
