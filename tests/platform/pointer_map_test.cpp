/*
 * Checks how window pixels and normalised touches turn into points on the 800 x 480 stage. A table
 * of cases feeds one parameterised test, which compares both axes within 0.001, while touch has a
 * plain test of its own.
 */
#include <gtest/gtest.h>

#include "platform/sdl2/pointer_map.hpp"

namespace {

struct MapCase {
  const char* name;
  float x, y;
  int windowW, windowH;
  float stageX, stageY;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails,
// in place of the struct's raw bytes.
void PrintTo(const MapCase& c, std::ostream* os) {
  *os << c.name;
}

class PointerMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(PointerMap, WindowPointLandsOnStretchedStage) {
  const MapCase& c = GetParam();
  const eng::Vec2 p = plat::windowToStage(c.x, c.y, c.windowW, c.windowH);
  EXPECT_NEAR(p.x, c.stageX, 1e-3);
  EXPECT_NEAR(p.y, c.stageY, 1e-3);
}

// Each axis scales by itself: HdPlayButton expects 512 * 800 / 1280 = 320 and 600 * 480 / 720 =
// 400.
INSTANTIATE_TEST_SUITE_P(
    Windows, PointerMap,
    ::testing::Values(MapCase{"StageSizeIsIdentity", 123, 45, 800, 480, 123, 45},
                      MapCase{"HdCentre", 640, 360, 1280, 720, 400, 240},
                      MapCase{"HdPlayButton", 512, 600, 1280, 720, 320, 400},
                      MapCase{"HdBottomRight", 1280, 720, 1280, 720, 800, 480},
                      // A window dragged wider than the stage's shape: each axis on its own.
                      MapCase{"ResizedWide", 500, 240, 1000, 480, 400, 240},
                      MapCase{"ResizedTall", 400, 450, 800, 900, 400, 240},
                      MapCase{"HalfSize", 200, 120, 400, 240, 400, 240},
                      MapCase{"OriginStaysOrigin", 0, 0, 1920, 1080, 0, 0},
                      MapCase{"ZeroWindowIsSafe", 10, 10, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// No window size is passed: 0.5 * 800 = 400 and 0.25 * 480 = 120.
TEST(PointerMap, TouchIsNormalisedToTheWholeStage) {
  const eng::Vec2 p = plat::touchToStage(0.5f, 0.25f);
  EXPECT_FLOAT_EQ(p.x, 400);
  EXPECT_FLOAT_EQ(p.y, 120);
}

}  // namespace
