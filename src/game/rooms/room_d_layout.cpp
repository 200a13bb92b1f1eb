/*
 * Supplies a defineRoomD that registers nothing, leaving the clip library unchanged.
 */
#include "game/rooms/room_layouts.hpp"

namespace game {

void defineRoomD(eng::ClipLibrary&) {}

}  // namespace game
