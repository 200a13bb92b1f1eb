// Hints for a stuck player, from the rules search: the next useful step on
// a way to the win from the game as it stands, told in three levels: where
// to look, what to do, and the answer.
//
// A clue to read or coins to collect come first: they cost a tap, lose
// nothing, and every one of them is needed on every way out. With none
// left, the hint is a step on a shortest way to the win. Among equals, the
// room the player stands in goes first.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/rooms/room_kit.hpp"
#include "game/rules/hint.hpp"
#include "game/rules/rules.hpp"
#include "game/state/my_var.hpp"

namespace game::rules {

// The one search that hints read. The rows are the same for every game, so
// one serves them all; it starts with the new game only and is walked on in
// slices (`walk`) or at once (`hintSearchReady`).
Search& hintSearch();
const Search& hintSearchReady();

// The hint for the game as it stands: its registry, its shelf (newest
// first) and the room shown (nullptr outside the rooms). The search must be
// ready.
Hint hintFor(const Search& search, const MyVar& v, const std::vector<int>& shelf, const Room* here);

// The three levels for one step of the model, made from state s.
std::array<std::string, 3> phrase(const Model& m, int step, const State& s);

}  // namespace game::rules
