// The program's command line.
#include <gtest/gtest.h>

#include "app/options.hpp"

namespace {

using app::parseOptions;

// The list holds the arguments alone, with no program name in front. --headless is among them
// because --shots is refused without it, as the table of bad lines below shows.
TEST(Options, UnderstandsEveryFlag) {
  auto r = parseOptions({"--fullscreen", "--size", "1280x720", "--save-dir", "/tmp/s", "--seed", "9",
                         "--headless", "--scenario", "a.scn", "--assets", "/a", "--trace-screens",
                         "--verbose", "--shots", "pics"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.fullscreen);
  EXPECT_EQ(r.options.width, 1280);
  EXPECT_EQ(r.options.height, 720);
  EXPECT_EQ(r.options.saveDir, "/tmp/s");
  EXPECT_EQ(r.options.seed, 9u);
  EXPECT_EQ(r.options.scenario, "a.scn");
  EXPECT_TRUE(r.options.traceScreens);
  EXPECT_TRUE(r.options.verbose);
  EXPECT_EQ(r.options.shotsDir, "pics");
  // Parsed as a line of its own, because --no-shots next to --shots is refused.
  EXPECT_TRUE(parseOptions({"--headless", "--no-shots"}).options.noShots);
}

// Without --headless a scenario plays in the window, at real time.
TEST(Options, AScenarioWithoutHeadlessIsForTheWindow) {
  auto r = parseOptions({"--scenario", "a.scn", "--size", "1600x960"});
  ASSERT_EQ(r.error, "");
  EXPECT_FALSE(r.options.headless);
  EXPECT_EQ(r.options.scenario, "a.scn");
}

// A recording is of a game in the window, scripted or not.
TEST(Options, RecordIsForTheWindow) {
  auto r = parseOptions({"--record", "game.scn", "--scenario", "a.scn"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.record, "game.scn");
  // The same --record is accepted above without --headless, so it is the pair that must be refused
  // here.
  EXPECT_NE(parseOptions({"--record", "game.scn", "--headless"}).error, "");
  EXPECT_NE(parseOptions({"--record"}).error, "");
}

struct Bad {
  std::vector<std::string> args;
};

// GoogleTest finds this by argument-dependent lookup and prints the arguments of a failing case
// instead of its raw bytes.
void PrintTo(const Bad& b, std::ostream* os) {
  for (const std::string& a : b.args) *os << a << " ";
}

class BadOptions : public ::testing::TestWithParam<Bad> {};

// Asks only that there is a message, so its wording can change freely.
TEST_P(BadOptions, AreRefusedWithAMessage) {
  EXPECT_NE(parseOptions(GetParam().args).error, "");
}

// Covers bad values, values left out, unknown flags and flags that need or exclude another. With
// no name function the cases are numbered, so a new one in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Options, BadOptions,
                         ::testing::Values(Bad{{"--size", "big"}}, Bad{{"--size", "10x10"}},
                                           Bad{{"--save-dir"}}, Bad{{"--seed", "-1"}}, Bad{{"--scenario"}},
                                           Bad{{"--verbose"}}, Bad{{"--frobnicate"}}, Bad{{"--save-check"}},
                                           Bad{{"--shots", "pics"}}, Bad{{"--no-shots"}},
                                           Bad{{"--headless", "--shots"}},
                                           Bad{{"--headless", "--shots", "pics", "--no-shots"}},
                                           Bad{{"--save-soak", "-3", "--save-dir", "/tmp/s"}}));

}  // namespace
