#include "game/rooms/room_layouts.hpp"

namespace game {

void defineRoomA(eng::ClipLibrary&) {}

}  // namespace game
