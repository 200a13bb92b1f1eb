#include <gtest/gtest.h>

#include "platform/sdl2/art_bank.hpp"
#include "temp_dir.hpp"

namespace {

using testing_platform::TempDir;
using testing_platform::writePng;
using testing_platform::writeText;

// 8 x 4 baked pixels = 4 x 2 stage units. Left half opaque red, right half
// clear, except the stage pixel (2, 0), whose four baked pixels are all just
// under the tap threshold, and (3, 0), where one of its four is just on it.
class ArtBankFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    writePng(dir_ / "art/props/box.png", 8, 4, [](int x, int y) -> uint32_t {
      if ((x == 4 || x == 5) && y <= 1) return 0x00FF001F;  // alpha 31
      if (x == 7 && y == 1) return 0x00FF0020;              // alpha 32
      return x < 4 ? 0xFF0000FF : 0x00000000;
    });
    writeText(dir_ / "art/broken.png", "this is not a png");
    writeText(dir_ / "art/notes.txt", "not art");
  }
  TempDir dir_;
};

TEST_F(ArtBankFixture, SizeIsInStageUnitsAndIdIsThePathBelowArt) {
  plat::ArtBank bank(dir_ / "art");
  const eng::Vec2 s = bank.size("props/box");
  EXPECT_FLOAT_EQ(s.x, 4);
  EXPECT_FLOAT_EQ(s.y, 2);
}

struct HitCase {
  const char* name;
  float x, y;  // stage units from the image's top-left
  bool opaque;
};

class ArtBankHit : public ArtBankFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ArtBankHit, OpaqueAtFollowsTheAlphaMask) {
  plat::ArtBank bank(dir_ / "art");
  const HitCase& c = GetParam();
  EXPECT_EQ(bank.opaqueAt("props/box", c.x, c.y), c.opaque);
}

INSTANTIATE_TEST_SUITE_P(Points, ArtBankHit,
                         ::testing::Values(HitCase{"OpaqueCorner", 0, 0, true},
                                           HitCase{"OpaqueInside", 1.9f, 1.9f, true},
                                           HitCase{"ClearHalf", 2.1f, 1.5f, false},
                                           HitCase{"JustUnderThreshold", 2.5f, 0.5f, false},
                                           HitCase{"OneOfFourOnThreshold", 3.0f, 0.1f, true},
                                           HitCase{"BelowThatPixel", 3.5f, 1.5f, false},
                                           HitCase{"LeftOfImage", -0.1f, 1, false},
                                           HitCase{"BelowImage", 1, 2.0f, false},
                                           HitCase{"RightEdgeIsOutside", 4.0f, 0.25f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A backdrop solid all over, and a picture clear all over, answer taps as
// their pixels say while their masks keep no bits (an odd size, so that the
// last word of bits is a part one).
TEST(ArtBank, SolidAndClearPicturesKeepNoMaskBits) {
  TempDir dir;
  writePng(dir / "art/solid.png", 26, 10, [](int, int) { return 0x336699FFu; });
  writePng(dir / "art/clear.png", 26, 10, [](int, int) { return 0x33669900u; });
  writePng(dir / "art/nearly.png", 26, 10, [](int x, int y) { return x >= 24 && y >= 8 ? 0u : 0x336699FFu; });
  plat::ArtBank bank(dir / "art");
  for (float x : {0.0f, 6.5f, 11.9f})
    for (float y : {0.0f, 4.9f}) {
      EXPECT_TRUE(bank.opaqueAt("solid", x, y)) << x << "," << y;
      EXPECT_FALSE(bank.opaqueAt("clear", x, y)) << x << "," << y;
      EXPECT_TRUE(bank.opaqueAt("nearly", x, y)) << x << "," << y;
    }
  EXPECT_FALSE(bank.opaqueAt("solid", 13, 0)) << "past its right edge";
  EXPECT_FALSE(bank.opaqueAt("solid", 0, 5)) << "past its bottom";
  EXPECT_FALSE(bank.opaqueAt("nearly", 12.5f, 4.5f)) << "its one clear stage pixel";
  EXPECT_EQ(bank.maskBytes(), 8u * ((13 * 5 + 63) / 64)) << "only the picture with a hole keeps bits";
}

TEST_F(ArtBankFixture, BrokenAndMissingArtIsEmptyAndSafe) {
  plat::ArtBank bank(dir_ / "art");
  for (const char* id : {"broken", "no/such/image", "notes"}) {
    const eng::Vec2 s = bank.size(id);
    EXPECT_EQ(s.x, 0) << id;
    EXPECT_EQ(s.y, 0) << id;
    EXPECT_FALSE(bank.opaqueAt(id, 0, 0)) << id;
  }
  EXPECT_GE(bank.indexOf("broken"), 0);  // known, but empty
  EXPECT_EQ(bank.indexOf("no/such/image"), -1);
}

TEST(ArtBank, MissingFolderGivesAnEmptyBank) {
  TempDir dir;
  plat::ArtBank bank(dir / "nothing_here");
  EXPECT_EQ(bank.count(), 0u);
  EXPECT_EQ(bank.size("x").x, 0);
}

}  // namespace
