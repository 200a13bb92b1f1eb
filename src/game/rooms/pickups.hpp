// Item and clue pickups: pressed (not tapped) objects that go into the
// inventory or fly into the clue book, and can never be taken twice.
#pragma once

#include "engine/clip.hpp"
#include "game/state/my_var.hpp"

namespace game {

// Offers the pickup while its flag is false: a press takes item `itemId`.
// With the flag set the pickup is invisible and inert.
void setUpItemPickup(eng::Clip* pickup, int itemId, Flag taken);

// The same for a clue sheet: a press flies clue `clueId` into the book.
void setUpCluePickup(eng::Clip* pickup, int clueId, Flag clicked);

}  // namespace game
