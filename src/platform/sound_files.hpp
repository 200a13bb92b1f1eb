// Which file holds each library sound. The names are the game's own and are
// case-sensitive ("button" and "Button" are two sounds), so the files get
// names of their own that survive case-insensitive file systems. The synth
// tool writes these files; the audio backends read them.
#pragma once

#include <string_view>

namespace plat {

struct SoundFile {
  std::string_view name;  // the game's name for the sound
  std::string_view file;  // below <assets>/sound/
};

inline constexpr SoundFile kSoundFiles[] = {
    {"button", "close.wav"},  {"Button", "click.wav"},  {"fix", "fix.wav"},
    {"numtext", "dial.wav"},  {"object", "pickup.wav"}, {"puzzlesolved", "solved.wav"},
    {"bgSound", "music.wav"},
};

}  // namespace plat
