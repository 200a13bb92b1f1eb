// The phone's first start: the art, sounds and fonts copied out of the
// package (here a folder, read through the same SDL_RWops) into the app's
// storage, once, whole, and again only when the package changes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/android/asset_unpack.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_platform::readText;
using testing_platform::TempDir;
using testing_platform::writeText;

// Builds a small package folder, unpacks it with plat::unpackAssets and compares what lands in
// storage with what was packed. The fixture's pack must come before unpack, since it writes both
// the files and the index that unpacking goes by. Tests then look at the returned result, the file
// contents below a folder (tree), the names directly in storage (storageNames, which shows
// leftover folders) and the lines caught by the log. The last test uses the build's own assets
// folder in place of a packed one.
struct Lines final : eng::Log {
  std::vector<std::string> lines;
  void warn(std::string_view line) override { lines.emplace_back(line); }
};

struct File {
  std::string path, bytes;
};

// GoogleTest makes a new fixture for each test, so package, storage and log start out empty every
// time. Nothing here creates the storage folder: on a first start, unpackAssets has to do it.
class AssetUnpack : public ::testing::Test {
 protected:
  // A package holding `files`, its index saying `sizes` (their own by default).
  void pack(const std::vector<File>& files, std::string version = "v1") {
    // Clears the earlier package, so that a file left out of the new one, such as fonts/Sans.ttf
    // in the update test, is really gone from it.
    fs::remove_all(package());
    std::string index;
    for (const File& f : files) {
      writeText(package() / f.path, f.bytes);
      // A line is hash, size and path. For coin.png it reads "v14 4 art/hud/coin.png" in v1 and
      // "v24 4 art/hud/coin.png" in v2, so the first field changes even where size and path don't.
      index += version + std::to_string(f.bytes.size()) + " " + std::to_string(f.bytes.size()) + " " +
               f.path + "\n";
    }
    writeText(package() / "index.txt", index);
  }
  fs::path package() const { return dir / "apk"; }
  fs::path storage() const { return dir / "files"; }
  // The package goes in as a string ending in a slash, while storage is a filesystem path.
  plat::UnpackedAssets unpack() { return plat::unpackAssets(package().string() + "/", storage(), log); }
  // Everything below `root`, as "path=bytes", sorted.
  static std::vector<std::string> tree(const fs::path& root) {
    std::vector<std::string> out;
    // The iterator below would throw on a folder that doesn't exist; a missing root counts as an
    // empty tree.
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file())
        out.push_back(fs::relative(e.path(), root).string() + "=" + readText(e.path()));
    // Directory iteration has no fixed order, so two equal trees could otherwise compare as
    // different.
    std::sort(out.begin(), out.end());
    return out;
  }
  // Lists folders too, which tree leaves out, so an empty leftover folder is noticed. It throws if
  // storage doesn't exist yet, so call it after unpack.
  std::vector<std::string> storageNames() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(storage())) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  TempDir dir;
  Lines log;
  // The empty font covers a file of zero bytes: it must still be created, and it counts as one of
  // the three copied.
  const std::vector<File> v1 = {
      {"art/hud/coin.png", "coin"}, {"sound/fix.wav", "fix!"}, {"fonts/Sans.ttf", ""}};
};

TEST_F(AssetUnpack, TheFirstStartCopiesEveryFileAndTheNextCopiesNothing) {
  pack(v1);
  plat::UnpackedAssets a = unpack();
  EXPECT_TRUE(a.ok);
  // The index is copied as well but not counted.
  EXPECT_EQ(a.copied, 3);
  EXPECT_EQ(a.dir, storage() / "assets");
  EXPECT_EQ(tree(a.dir), tree(package()));  // the index is kept too, as the stamp
  EXPECT_EQ(storageNames(), std::vector<std::string>{"assets"});

  a = unpack();
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.copied, 0);
  EXPECT_EQ(log.lines, std::vector<std::string>{});
}

// The new package changes two files, adds one and drops the font. Comparing the whole trees
// therefore catches an old byte, a missing file and a leftover one.
TEST_F(AssetUnpack, AnUpdateReplacesTheOldFilesWhole) {
  pack(v1);
  ASSERT_TRUE(unpack().ok);
  // Same sizes, other bytes: the index's hashes differ.
  pack({{"art/hud/coin.png", "COIN"}, {"sound/fix.wav", "fix?"}, {"art/items/key.png", "key"}}, "v2");
  const plat::UnpackedAssets a = unpack();
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.copied, 3);
  EXPECT_EQ(tree(a.dir), tree(package())) << "a file of the old package is left, or an old byte";
  EXPECT_EQ(storageNames(), std::vector<std::string>{"assets"});
}

struct Damage {
  const char* name;
  // Runs on the v2 package after v1 has been unpacked, so it spoils an update and not a first
  // start.
  std::function<void(const fs::path& package)> apply;
  const char* said;  // part of the log line
};

void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

// AssetUnpack is already a testing::Test, so the parameter comes from the interface class;
// TestWithParam would bring in a second Test base.
class DamagedPackage : public AssetUnpack, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPackage, KeepsWhatWasUnpackedBeforeAndSaysWhy) {
  pack(v1);
  ASSERT_TRUE(unpack().ok);
  const std::vector<std::string> before = tree(storage() / "assets");
  pack({{"art/hud/coin.png", "COIN"}, {"sound/fix.wav", "fix?"}}, "v2");
  GetParam().apply(package());

  const plat::UnpackedAssets a = unpack();
  EXPECT_FALSE(a.ok);
  // Zero even when some files were good: in file_cut_short, coin.png is listed first and is
  // intact, yet the whole update is given up.
  EXPECT_EQ(a.copied, 0);
  EXPECT_EQ(tree(a.dir), before);
  EXPECT_EQ(storageNames(), std::vector<std::string>{"assets"}) << "a half-made folder is left";
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(GetParam().said), std::string::npos) << log.lines[0];
}

// In the first case the index still says 4 bytes for "fix?" while the file now holds the 2 of
// "fi". The garbled line lacks its path, and the last one has a path that climbs out of the
// storage folder; both are reported as a damaged index.
INSTANTIATE_TEST_SUITE_P(
    Packages, DamagedPackage,
    ::testing::Values(
        Damage{"file_cut_short", [](const fs::path& p) { writeText(p / "sound/fix.wav", "fi"); },
               "sound/fix.wav has 2 bytes, not 4"},
        Damage{"file_missing", [](const fs::path& p) { fs::remove(p / "art/hud/coin.png"); },
               "cannot read art/hud/coin.png"},
        Damage{"no_index", [](const fs::path& p) { fs::remove(p / "index.txt"); }, "index.txt is missing"},
        Damage{"index_line_garbled", [](const fs::path& p) { writeText(p / "index.txt", "abc 4\n"); },
               "index.txt is damaged"},
        Damage{"index_leaves_the_folder",
               [](const fs::path& p) { writeText(p / "index.txt", "abc 4 ../../outside.txt\n"); },
               "index.txt is damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetUnpack, AStartKilledHalfwayIsDoneAgain) {
  pack(v1);
  // What a kill leaves: a half-made folder, and a folder without its stamp.
  writeText(storage() / "assets.new/art/hud/coin.png", "co");
  writeText(storage() / "assets/art/hud/coin.png", "co");
  const plat::UnpackedAssets a = unpack();
  EXPECT_TRUE(a.ok);
  // All three are copied, coin.png included: a folder without index.txt is not taken as unpacked,
  // whatever it holds.
  EXPECT_EQ(a.copied, 3);
  EXPECT_EQ(tree(a.dir), tree(package()));
  EXPECT_EQ(storageNames(), std::vector<std::string>{"assets"});
}

// The build's own list, against the files the build baked beside it.
TEST_F(AssetUnpack, TheBuildsIndexListsItsAssetsAsTheyAre) {
  const fs::path built = TRELVANE_BUILD_ASSETS;
  const plat::UnpackedAssets a = plat::unpackAssets(built.string() + "/", storage(), log);
  ASSERT_TRUE(a.ok) << (log.lines.empty() ? "" : log.lines[0]);
  EXPECT_EQ(log.lines, std::vector<std::string>{});
  // Counts the files really on disk, so that comparing with a.copied shows an asset the index
  // forgot or one it lists from elsewhere.
  int files = 0;
  for (const char* part : {"art", "sound", "fonts"})
    for (const auto& e : fs::recursive_directory_iterator(built / part))
      if (e.is_regular_file()) {
        ++files;
        const fs::path copy = a.dir / fs::relative(e.path(), built);
        ASSERT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(fs::file_size(copy), e.file_size()) << copy;
      }
  EXPECT_EQ(a.copied, files);
  // Without a lower bound, a build with empty asset folders would pass with 0 equal to 0.
  EXPECT_GT(files, 100);
}

}  // namespace
