// Layout (data only) of the four room views and of every clip that lives in
// them: close-up panels, their contents, hotspots and pickups. One file a room.
#pragma once

#include "engine/clip_library.hpp"

namespace game {

void defineRoomA(eng::ClipLibrary& lib);  // the hall
void defineRoomB(eng::ClipLibrary& lib);  // the study
void defineRoomC(eng::ClipLibrary& lib);  // the kitchen
void defineRoomD(eng::ClipLibrary& lib);  // the gallery

}  // namespace game
