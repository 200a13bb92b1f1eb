/*
 * Reads the packed index, compares it with the copy kept in the unpacked folder and, when the two
 * texts differ, builds a fresh folder and swaps it in. readPacked fetches the index and the listed
 * files through SDL, while all writing, flushing and renaming goes through the FileLayer steps. A
 * chain of Step results guards the end of the work: once one step fails, the later ones are
 * skipped and the fresh folder is removed. The swap must come after the flushes, since from then
 * on the stamp in the folder vouches for its files.
 */
#include "platform/android/asset_unpack.hpp"

#include <SDL_rwops.h>

#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/file_layer.hpp"

namespace plat {

namespace fs = std::filesystem;

namespace {

constexpr Sint64 kMaxFile = 64 << 20;  // far above the largest sound

std::optional<std::string> readPacked(const std::string& name) {
  SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
  if (!rw) return std::nullopt;
  std::optional<std::string> bytes;
  const Sint64 size = SDL_RWsize(rw);
  // SDL_RWsize gives a negative number when the size is unknown, which ends as nullopt. A file of
  // 0 bytes gives an empty string instead, so callers can tell it from a failed read.
  if (size >= 0 && size <= kMaxFile) {
    std::string buf(std::size_t(size), '\0');
    if (size == 0 || SDL_RWread(rw, buf.data(), 1, buf.size()) == buf.size()) bytes = std::move(buf);
  }
  SDL_RWclose(rw);
  return bytes;
}

struct Entry {
  std::string path;
  std::size_t size = 0;
};

// The index's entries; nullopt when a line is not "SHA1 SIZE PATH" with a
// path that stays below the assets.
std::optional<std::vector<Entry>> parseIndex(const std::string& text) {
  std::vector<Entry> entries;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string sha, path;
    long long size = -1;
    if (!(fields >> sha >> size >> path) || size < 0 || path.empty()) return std::nullopt;
    const fs::path p(path);
    // Normalising first exposes a climb hidden inside the path: "art/../../x" becomes "../x" and
    // is refused, while "art/../x" becomes "x" and passes.
    if (p.is_absolute() || p.lexically_normal().string().rfind("..", 0) == 0) return std::nullopt;
    entries.push_back({path, std::size_t(size)});
  }
  return entries;
}

// A missing or unreadable stamp comes back as empty text, which differs from an index that lists
// files, so the copying goes ahead.
std::string readStamp(const fs::path& file) {
  FileRead r = systemFiles().read(file, std::size_t(kMaxFile));
  return r.status == FileRead::Status::Ok ? r.bytes : std::string();
}

}  // namespace

UnpackedAssets unpackAssets(const std::string& from, const fs::path& into, eng::Log& log) {
  UnpackedAssets out;
  out.dir = into / "assets";
  const std::optional<std::string> index = readPacked(from + "index.txt");
  const std::optional<std::vector<Entry>> entries = index ? parseIndex(*index) : std::nullopt;
  if (!entries) {
    log.warn("assets: the package's " + from + "index.txt is " + (index ? "damaged" : "missing") +
             "; keeping what was unpacked before");
    out.ok = false;
    return out;
  }
  if (readStamp(out.dir / "index.txt") == *index) {
    out.ok = true;
    return out;
  }

  FileLayer& files = systemFiles();
  const fs::path fresh = into / "assets.new", old = into / "assets.old";
  std::error_code ec;
  // Leftovers of a killed start go first, or their files would be mixed into the new folder.
  // Removing a folder that is not there is no error.
  fs::remove_all(fresh, ec);
  fs::remove_all(old, ec);
  auto failed = [&](const std::string& why) {
    log.warn("assets: could not unpack the game's files (" + why + "); keeping what was unpacked before");
    fs::remove_all(fresh, ec);
    out.ok = false;
    out.copied = 0;
    return out;
  };
  std::set<fs::path> dirs{fresh};  // every folder made, to make its names durable
  for (const Entry& e : *entries) {
    const std::optional<std::string> bytes = readPacked(from + e.path);
    if (!bytes) return failed("cannot read " + e.path);
    if (bytes->size() != e.size)
      return failed(e.path + " has " + std::to_string(bytes->size()) + " bytes, not " +
                    std::to_string(e.size));
    const fs::path target = fresh / e.path;
    Step s = files.makeDirs(target.parent_path());
    if (s.ok) s = files.write(target, *bytes);
    if (s.ok) s = files.syncFile(target);
    if (!s.ok) return failed(e.path + ": " + s.why);
    // For "art/ui/a.png" this adds art/ui and then art, and stops at the fresh folder, which is in
    // the set already.
    for (fs::path d = target.parent_path(); d != fresh && d.has_relative_path(); d = d.parent_path())
      dirs.insert(d);
    ++out.copied;
  }
  // The stamp goes in last: a folder without it was never finished.
  Step s = files.write(fresh / "index.txt", *index);
  if (s.ok) s = files.syncFile(fresh / "index.txt");
  for (const fs::path& d : dirs)
    if (s.ok) s = files.syncDir(d);
  const bool hadOld = fs::exists(out.dir, ec);
  // A rename cannot replace a folder that has files in it, so the old one has to step aside first.
  if (s.ok && hadOld) s = files.rename(out.dir, old);
  if (!s.ok) return failed(s.why);
  s = files.rename(fresh, out.dir);
  if (!s.ok) {
    // The old folder goes back under its name, so the game still finds its earlier files.
    if (hadOld) files.rename(old, out.dir);
    return failed(s.why);
  }
  s = files.syncDir(into);
  if (!s.ok) log.warn("assets: unpacked, but a power cut now may undo it (" + s.why + ")");
  fs::remove_all(old, ec);
  out.ok = true;
  return out;
}

}  // namespace plat
