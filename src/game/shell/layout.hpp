// Layout (data only) of the shell's clip classes and of the root game
// object's layers. Two files fill it: screens_layout.cpp (loader, title,
// story, final page, overlays) and hud_layout.cpp (room frames and the HUD).
// ads_layout.cpp stacks their layers into the root's timeline.
#pragma once

#include <vector>

#include "engine/clip_def.hpp"
#include "engine/clip_library.hpp"

namespace game {

// Classes drawn for the screens: loader, title, story, final page, the
// popups and the shell's small animation clips.
void defineScreenClips(eng::ClipLibrary& lib);
// Root layers of frames 1, 2, 3 and 8 (bottom of the stack).
std::vector<eng::Layer> screenLayers();
// Root layers on top of everything: end animation, screen fade, popups.
std::vector<eng::Layer> overlayLayers();

// Classes of the room frames and the HUD.
void defineHudClips(eng::ClipLibrary& lib);
// Root layers of the room views (frames 4..7), above the screens.
std::vector<eng::Layer> roomLayers();
// Root layers of the HUD (frames 4..7), above the room views.
std::vector<eng::Layer> hudLayers();

// Defines every clip class of the game, the root `Ads` included.
void defineLayout(eng::ClipLibrary& lib);

}  // namespace game
