// trelvane_synth OUT_DIR: renders every sound the game plays, one WAV per
// entry of the game's sound table, into OUT_DIR. All of the game's audio is
// made here from code, so no recorded media ships with it.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "effects.hpp"
#include "music.hpp"
#include "platform/sound_files.hpp"
#include "wav_file.hpp"

namespace {

struct Recipe {
  std::string_view name;  // the game's name for the sound
  synth::Sound (*render)();
};

constexpr Recipe kRecipes[] = {
    {"Button", synth::clickTap},        {"button", synth::closeThock},
    {"fix", synth::latchFix},           {"numtext", synth::dialNotch},
    {"object", synth::pickupChime},     {"puzzlesolved", synth::solvedArpeggio},
    {"bgSound", synth::moorHouseTheme},
};

const Recipe* recipeFor(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: trelvane_synth OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::cerr << "trelvane_synth: cannot create " << outDir.string() << ": " << ec.message() << "\n";
    return 1;
  }

  int failures = 0;
  for (const plat::SoundFile& entry : plat::kSoundFiles) {
    const Recipe* recipe = recipeFor(entry.name);
    if (recipe == nullptr) {
      std::cerr << "trelvane_synth: no recipe for sound \"" << entry.name << "\" (" << entry.file << ")\n";
      ++failures;
      continue;
    }
    std::string error;
    if (!synth::writeWav(outDir / entry.file, recipe->render(), error)) {
      std::cerr << "trelvane_synth: " << error << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
