// Writes a sound as a 16-bit PCM WAV file, the format every audio backend of
// the game can read. This is the only place the synth touches the disk.
#pragma once

#include <filesystem>
#include <string>

#include "audio.hpp"

namespace synth {

// False, with a reason in `error`, when the file cannot be written.
bool writeWav(const std::filesystem::path& path, const Sound& sound, std::string& error);

}  // namespace synth
