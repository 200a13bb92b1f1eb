/*
 * Looks for the asset folder and records each place tried, so a failed lookup can name them in its
 * log line.
 */
#include "app/asset_dir.hpp"

namespace app {

namespace fs = std::filesystem;

AssetDir findAssetDir(const std::optional<std::string>& given, const fs::path& programDir,
                      const fs::path& fromProgram) {
  AssetDir a;
  if (given) {
    a.dir = *given;
    a.tried.push_back(a.dir);
    a.found = true;  // the player's word: what is missing in it is reported file by file
    return a;
  }
  // Joining an absolute fromProgram drops programDir; a relative ../share/x from /usr/bin
  // normalises to /usr/share/x.
  for (const fs::path& candidate : {programDir / "assets", (programDir / fromProgram).lexically_normal()}) {
    a.tried.push_back(candidate);
    std::error_code ec;
    if (fs::is_directory(candidate / "art", ec)) {
      a.dir = candidate;
      a.found = true;
      return a;
    }
  }
  // The loop has put both candidates in tried, so front() exists here.
  a.dir = a.tried.front();
  return a;
}

fs::path programDir() {
  std::error_code ec;
  // Passing ec makes a failed read return an empty path instead of throwing.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

std::string notFoundLine(const AssetDir& a) {
  std::string line = "assets: no art, sounds or fonts found in";
  for (std::size_t i = 0; i < a.tried.size(); ++i) line += (i ? " or " : " ") + a.tried[i].string();
  return line + "; --assets DIR names their folder";
}

}  // namespace app
