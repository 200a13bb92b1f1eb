// The art, sounds and fonts out of the phone's package, into a folder.
//
// An APK keeps them inside itself, where SDL_RWFromFile reads them by name
// but no folder can be walked, while the art bank walks its art folder. So
// on the first start, and after every update, they are copied once into the
// app's own storage, following the list the build wrote beside them
// (index.txt: one "SHA1 SIZE PATH" line per file, PATH below the assets).
// Copied means whole: the files go into "assets.new", are made durable, and
// the folder takes the place of "assets" only when every file has its size;
// a start killed halfway copies again next time. The index, kept inside the
// finished folder, tells a later start that nothing changed.
#pragma once

#include <filesystem>
#include <string>

#include "engine/platform.hpp"

namespace plat {

struct UnpackedAssets {
  std::filesystem::path dir;  // <into>/assets: what the game reads, unpacked now or before
  bool ok = false;            // dir holds the package's assets, whole
  int copied = 0;             // files copied by this call (0 when they were there already)
};

// Reads "<from>index.txt" and "<from>PATH" for each listed PATH through
// SDL_RWops: `from` is "" for the APK's assets, or a folder ending in "/".
UnpackedAssets unpackAssets(const std::string& from, const std::filesystem::path& into, eng::Log& log);

}  // namespace plat
