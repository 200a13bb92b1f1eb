// The clip layouts of the four rooms, one file a room (hall.cpp, study.cpp,
// kitchen.cpp, gallery.cpp). Each file also declares its room's rows (the
// room kit, room_kit.hpp), which these layouts read.
#pragma once

#include "engine/clip_library.hpp"

namespace game {

void defineRoomA(eng::ClipLibrary& lib);  // the hall
void defineRoomB(eng::ClipLibrary& lib);  // the study
void defineRoomC(eng::ClipLibrary& lib);  // the kitchen
void defineRoomD(eng::ClipLibrary& lib);  // the gallery

}  // namespace game
