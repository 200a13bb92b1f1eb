// Where the game's baked art, sounds and fonts are. In the build folder they
// sit beside the program (build/assets); once installed they sit in the data
// folder the install gave them, found from the program's own place
// (<prefix>/bin/trelvane reads <prefix>/share/trelvane), so a package
// unpacked under any root still finds its own files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AssetDir {
  std::filesystem::path dir;  // the folder to read; the first one looked at when none was found
  bool found = false;
  std::vector<std::filesystem::path> tried;  // every folder looked at, in order
};

// `given` (--assets) is taken as it stands. Otherwise the first of
// <programDir>/assets and <programDir>/<fromProgram> that holds an art
// folder; `fromProgram` may also be absolute.
AssetDir findAssetDir(const std::optional<std::string>& given, const std::filesystem::path& programDir,
                      const std::filesystem::path& fromProgram);

// The folder of the running program; empty when the system cannot say.
std::filesystem::path programDir();

// The log line for a lookup that found nothing.
std::string notFoundLine(const AssetDir& a);

}  // namespace app
