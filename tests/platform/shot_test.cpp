/*
 * Draws small stages through the headless platform, reads the PNG back and checks single pixels,
 * then tests the row-by-row PNG writer by itself. A fixture test calls build() to make the stage,
 * may change the returned root clip, then calls shoot(), and only after that can at() and
 * anyBright() read the picture. Probe points lie just inside or outside the edges worked out from
 * each layer's place, so a wrong scale, turn or clip changes a colour.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/clip.hpp"
#include "engine/clip_library.hpp"
#include "engine/stage.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl2/png_write.hpp"
#include "temp_dir.hpp"

namespace {

using testing_platform::loadRgba;
using testing_platform::pngPixel;
using testing_platform::TempDir;
using testing_platform::writePng;
namespace fs = std::filesystem;

// Pixels are packed with red in the top byte and alpha in the lowest, so 0xFF0000FF is opaque red.
uint8_t red(uint32_t c) {
  return uint8_t(c >> 24);
}
// The cast drops the red bits left above green after the shift.
uint8_t green(uint32_t c) {
  return uint8_t(c >> 16);
}

// A stage with one root clip built from `layers`, drawn by the headless
// platform onto a 1600 x 960 PNG that is read back.
class Shot : public ::testing::Test {
 protected:
  void SetUp() override {
    // 20 x 20 baked pixels: a 10 x 10 stage-unit red square.
    writePng(dir_ / "assets/art/red.png", 20, 20, [](int, int) { return 0xFF0000FFu; });
    fs::create_directories(dir_ / "assets/fonts");
    // The real font files are linked in under the temporary assets folder, so the text tests draw
    // with actual glyphs.
    for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"})
      fs::create_symlink(fs::path(TRELVANE_SYSTEM_FONTS) / f, dir_ / "assets/fonts" / f);
    platform_ = std::make_unique<plat::HeadlessPlatform>((dir_ / "assets").string());
  }
  void TearDown() override {
    // Null when a test never loaded a picture, as in UnwritablePathFailsCleanly.
    if (picture_) SDL_FreeSurface(picture_);
  }

  // The returned root belongs to stage_; changes made to it before shoot(), such as a glow or
  // scroll rectangle, show in the picture.
  eng::Clip& build(std::vector<eng::Layer> layers) {
    eng::ClipDef def;
    def.cls = "Root";
    def.layers = std::move(layers);
    library_.define(def);
    stage_ = std::make_unique<eng::Stage>(library_, platform_->images(), log_);
    stage_->setRoot(stage_->create("Root"));
    return *stage_->root();
  }

  // Shoots the stage and loads the picture; pixel() then reads it.
  void shoot() {
    // Nothing in the fixture creates the "out" folder, so the shot has to succeed without it.
    const fs::path png = dir_ / "out/shot.png";
    ASSERT_TRUE(platform_->shot(*stage_, png.string()));
    picture_ = loadRgba(png);
    ASSERT_NE(picture_, nullptr);
    ASSERT_EQ(picture_->w, 1600);
    ASSERT_EQ(picture_->h, 960);
  }
  // The shot's pixel under a stage point.
  uint32_t at(float stageX, float stageY) const {
    // Two pixels per stage unit: stage x 111.5 reads column 223.
    return pngPixel(picture_, int(stageX * 2), int(stageY * 2));
  }
  // Steps of half a unit visit each pixel of the box once, leaving out its right and bottom edges.
  // Only green is looked at, so the text under test must be drawn in green; the threshold passes
  // over faint edge pixels.
  bool anyBright(float x0, float y0, float x1, float y1) const {
    for (float y = y0; y < y1; y += 0.5f)
      for (float x = x0; x < x1; x += 0.5f)
        if (green(at(x, y)) > 128) return true;
    return false;
  }

  TempDir dir_;
  std::unique_ptr<plat::HeadlessPlatform> platform_;
  plat::HeadlessLog log_;
  eng::ClipLibrary library_{log_};
  std::unique_ptr<eng::Stage> stage_;
  SDL_Surface* picture_ = nullptr;
};

// Scaled twice, the 10-unit square covers x 100 to 120 and y 50 to 70.
TEST_F(Shot, ScaledImageLandsWhereItsTransformPutsIt) {
  build({eng::placed(eng::image("red", 0, 0), eng::Place{100, 50, 2, 2, 0, 1})});
  shoot();
  EXPECT_EQ(at(115, 65), 0xFF0000FFu);  // inside the 20 x 20 square at (100, 50)
  EXPECT_EQ(at(101, 51), 0xFF0000FFu);
  EXPECT_EQ(at(125, 65), 0x000000FFu);  // right of it
  EXPECT_EQ(at(97, 65), 0x000000FFu);   // left of it
  EXPECT_EQ(at(115, 72), 0x000000FFu);  // below it
}

// The second probe, at x 205, would be red if the square were not turned.
TEST_F(Shot, RotationIsDrawnExactly) {
  // Turned 90 degrees clockwise about its top-left at (200, 100): the square
  // now covers x 190..200, y 100..110.
  build({eng::placed(eng::image("red", 0, 0), eng::Place{200, 100, 1, 1, 90, 1})});
  shoot();
  EXPECT_EQ(red(at(195, 105)), 255);
  EXPECT_EQ(red(at(205, 105)), 0);
}

// Half of 255 over black is about 128; the tolerance absorbs rounding.
TEST_F(Shot, AlphaBlendsOverTheBackground) {
  build({eng::placed(eng::image("red", 0, 0), eng::Place{10, 10, 1, 1, 0, 0.5f})});
  shoot();
  EXPECT_NEAR(red(at(15, 15)), 128, 3);
}

// The square ends at x 110, so 111.5 sees the halo alone. No red there shows that the halo takes
// the glow's colour, not the image's.
TEST_F(Shot, GlowDrawsATintedHaloBehindTheImage) {
  eng::Clip& root = build({eng::image("red", 100, 100)});
  root.glow = eng::Glow{0x00FF00, 1, 6, 6, 2, 2};
  shoot();
  EXPECT_EQ(at(105, 105), 0xFF0000FFu);   // the image stays on top
  EXPECT_GT(green(at(111.5f, 105)), 60);  // just right of its edge
  EXPECT_EQ(red(at(111.5f, 105)), 0);
  EXPECT_EQ(at(140, 105), 0x000000FFu);  // far out, nothing
}

// x 307 is inside the square but past the rectangle's right edge at 305. The part that shows stays
// at its own stage place.
TEST_F(Shot, ScrollRectClipsTheDrawing) {
  eng::Clip& root = build({eng::image("red", 300, 300)});
  root.scrollRect = eng::Rect{300, 300, 5, 10};
  shoot();
  EXPECT_EQ(red(at(302, 305)), 255);
  EXPECT_EQ(red(at(307, 305)), 0);
}

struct AlignCase {
  const char* name;
  eng::Align align;
  // Both are false for centred text, which reaches neither end.
  bool left, right;  // ink expected at the box's left end, right end
};

void PrintTo(const AlignCase& c, std::ostream* os) {
  *os << c.name;
}

// Shot already derives from testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ShotText : public Shot, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(ShotText, TextIsDrawnInsideItsBoxAsAligned) {
  eng::TextStyle style;
  style.size = 20;
  style.color = 0x00FF00;
  style.align = GetParam().align;
  build({eng::text("label", eng::Rect{200, 200, 300, 40}, style, "HH")});
  shoot();
  EXPECT_EQ(anyBright(200, 200, 230, 230), GetParam().left);
  EXPECT_EQ(anyBright(470, 200, 500, 230), GetParam().right);
  // Without this, the Centre case would also pass on a blank picture.
  EXPECT_TRUE(anyBright(200, 200, 500, 230));
  EXPECT_FALSE(anyBright(200, 170, 500, 199));  // nothing above the box
}

INSTANTIATE_TEST_SUITE_P(Aligns, ShotText,
                         ::testing::Values(AlignCase{"Left", eng::Align::Left, true, false},
                                           AlignCase{"Centre", eng::Align::Centre, false, false},
                                           AlignCase{"Right", eng::Align::Right, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The box spans x 100 to 220; the last probe starts 5 units beyond it.
TEST_F(Shot, LongTextWrapsWithinTheBoxWidth) {
  eng::TextStyle style;
  style.size = 20;
  style.color = 0x00FF00;
  build({eng::text("label", eng::Rect{100, 100, 120, 200}, style,
                   "many words that cannot fit on one short line")});
  shoot();
  EXPECT_TRUE(anyBright(100, 100, 220, 125));   // first line
  EXPECT_TRUE(anyBright(100, 125, 220, 160));   // wrapped lines below
  EXPECT_FALSE(anyBright(225, 100, 500, 200));  // never past the box
}

TEST_F(Shot, UnknownImageDrawsNothingAndStillShoots) {
  build({eng::image("not/there", 0, 0)});
  shoot();
  EXPECT_EQ(at(5, 5), 0x000000FFu);
}

TEST_F(Shot, UnwritablePathFailsCleanly) {
  build({eng::image("red", 0, 0)});
  // A plain file stands where the path needs a folder, so the shot cannot be written. shoot() is
  // not used here because it asserts success.
  testing_platform::writeText(dir_ / "file", "x");
  EXPECT_FALSE(platform_->shot(*stage_, (dir_ / "file/shot.png").string()));
}

// A picture written in bands of rows, as the window's shots are, reads back
// pixel for pixel; a picture left short of rows leaves no file behind.
TEST(PngRows, BandsOfRowsMakeOnePicture) {
  TempDir dir;
  constexpr int kW = 37, kH = 23;
  std::vector<uint8_t> pixels(kW * kH * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7 + i / 5);
  const fs::path file = dir / "bands.png";
  plat::PngRows png(file.string(), kW, kH);
  // 23 rows do not divide by 5: four full bands, then one of 3 rows.
  for (int y = 0; y < kH; y += 5)
    ASSERT_TRUE(png.add(&pixels[std::size_t(y) * kW * 4], kW * 4, std::min(5, kH - y)));
  // finish() returns an error text, empty on success.
  ASSERT_EQ(png.finish(), "");
  SDL_Surface* back = loadRgba(file);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->w, kW);
  ASSERT_EQ(back->h, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* p = &pixels[std::size_t(y * kW + x) * 4];
      ASSERT_EQ(pngPixel(back, x, y),
                uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
          << x << "," << y;
    }
  SDL_FreeSurface(back);
}

TEST(PngRows, AShortOrOverfullPictureFailsAndLeavesNoFile) {
  TempDir dir;
  std::vector<uint8_t> row(8 * 4, 0x80);
  {
    plat::PngRows png((dir / "short.png").string(), 8, 3);
    // A stride of 0 reads the same row again, so one row of data serves for two. The picture still
    // lacks its third.
    ASSERT_TRUE(png.add(row.data(), 0, 2));
    EXPECT_NE(png.finish(), "");
  }
  EXPECT_FALSE(fs::exists(dir / "short.png"));
  {
    plat::PngRows png((dir / "over.png").string(), 8, 1);
    // Two rows do not fit a height of 1; add() refuses them and finish() reports the failure as
    // well.
    EXPECT_FALSE(png.add(row.data(), 0, 2));
    EXPECT_NE(png.finish(), "");
  }
  EXPECT_FALSE(fs::exists(dir / "over.png"));
  {
    // Every row is given but finish() is never called, so the file must be gone once the writer
    // leaves its scope.
    plat::PngRows png((dir / "unfinished.png").string(), 8, 1);
    ASSERT_TRUE(png.add(row.data(), 0, 1));
  }
  EXPECT_FALSE(fs::exists(dir / "unfinished.png"));
  // With its folder missing, the writer can still be constructed; the failure shows in add() and
  // finish().
  plat::PngRows nowhere((dir / "no/such/dir/x.png").string(), 8, 1);
  EXPECT_FALSE(nowhere.add(row.data(), 0, 1));
  EXPECT_NE(nowhere.finish(), "");
}

}  // namespace
