// Where the program looks for its art, sounds and fonts: the build folder's
// assets beside it, the installed data folder from its own place, or the
// folder the player names.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../platform/temp_dir.hpp"
#include "app/asset_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_platform::TempDir;

struct Layout {
  const char* name;
  std::vector<const char*> dirs;  // made below the temporary root
  const char* fromProgram;        // relative to bin/, or "/ABS/..." for below the root
  std::optional<const char*> given;
  const char* expected;  // below the root; "" when nothing is found
};

void PrintTo(const Layout& l, std::ostream* os) {
  *os << l.name;
}

class AssetLookup : public ::testing::TestWithParam<Layout> {};

TEST_P(AssetLookup, FindsTheFolderThatHoldsTheArt) {
  const Layout& l = GetParam();
  TempDir root;
  for (const char* d : l.dirs) fs::create_directories(root / d);
  std::string from = l.fromProgram;
  if (from.rfind("/ABS/", 0) == 0) from = (root / from.substr(5)).string();
  std::optional<std::string> given;
  if (l.given) given = (root / *l.given).string();

  const app::AssetDir a = app::findAssetDir(given, root / "bin", from);

  if (*l.expected) {
    EXPECT_TRUE(a.found);
    EXPECT_EQ(a.dir, (root / l.expected).lexically_normal());
  } else {
    EXPECT_FALSE(a.found);
    EXPECT_EQ(a.dir, root / "bin/assets");  // named in the messages of what is missing
    const std::string line = app::notFoundLine(a);
    EXPECT_NE(line.find((root / "bin/assets").string()), std::string::npos) << line;
    EXPECT_NE(line.find((root / "share/trelvane").string()), std::string::npos) << line;
    EXPECT_NE(line.find("--assets"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetLookup,
    ::testing::Values(
        Layout{
            "build_folder", {"bin/assets/art", "share/trelvane/art"}, "../share/trelvane", {}, "bin/assets"},
        Layout{"installed", {"bin", "share/trelvane/art"}, "../share/trelvane", {}, "share/trelvane"},
        Layout{"games_layout",
               {"bin", "share/games/trelvane/art"},
               "../share/games/trelvane",
               {},
               "share/games/trelvane"},
        Layout{"absolute_data_folder", {"bin", "opt/trelvane/art"}, "/ABS/opt/trelvane", {}, "opt/trelvane"},
        // A folder named assets without art in it is someone else's.
        Layout{"empty_assets_beside",
               {"bin/assets/sound", "share/trelvane/art"},
               "../share/trelvane",
               {},
               "share/trelvane"},
        Layout{"nothing_anywhere", {"bin"}, "../share/trelvane", {}, ""},
        // The player's folder is taken as it stands, even one without art.
        Layout{"given", {"bin/assets/art", "mine"}, "../share/trelvane", "mine", "mine"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
