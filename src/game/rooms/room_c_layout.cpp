/*
 * Supplies a defineRoomC that registers nothing, leaving the clip library unchanged.
 */
#include "game/rooms/room_layouts.hpp"

namespace game {

void defineRoomC(eng::ClipLibrary&) {}

}  // namespace game
