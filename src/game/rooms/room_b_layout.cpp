#include "game/rooms/room_layouts.hpp"

namespace game {

void defineRoomB(eng::ClipLibrary&) {}

}  // namespace game
