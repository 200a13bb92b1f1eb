// The dial code locks: the content of eleven lock panels, a row of dials
// that a tap turns one position on. Each lock is one `Lock` row of its room.
#pragma once

#include "engine/clip_library.hpp"
#include "game/rooms/room_kit.hpp"

namespace game {

// Gives the lock clip of `lock` its behaviour: armed dials while the lock is
// shut, the check after every turn, and its opening. The row must outlive
// the library (the rooms' rows are static).
void defineDialLock(eng::ClipLibrary& lib, const Lock& lock);

}  // namespace game
