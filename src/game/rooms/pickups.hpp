// Item and clue pickups: pressed (not tapped) objects that go into the
// inventory or fly into the clue book, and can never be taken twice.
#pragma once

#include "engine/clip.hpp"
#include "game/items.hpp"
#include "game/rooms/room_kit.hpp"

namespace game {

// Offers the pickup while the item's taken flag is false: a press takes it.
// With the flag set the pickup is invisible and inert.
void setUpItemPickup(eng::Clip* pickup, Item item);

// The same for a clue sheet: a press flies it into the clue book.
void setUpCluePickup(eng::Clip* pickup, Clue clue);

// The one a reward names.
void setUpPickup(eng::Clip* pickup, const Reward& reward);

}  // namespace game
