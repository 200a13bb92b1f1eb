#include "platform/sdl2/process_age.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Taken as the test program's statics are made, after its exec.
const auto kLoaded = std::chrono::steady_clock::now();

// Fields 3 to 21 of a stat line, then the start time (22) and a few more.
const std::string kMiddle = " S 1 123 123 0 -1 4194560 1000 0 0 0 12 3 0 0 20 0 4 0 ";

TEST(ProcessAge, StartTicksComeFromField22CountedAfterTheName) {
  struct Case {
    std::string stat;
    std::optional<long long> ticks;
  };
  const Case cases[] = {
      {"4242 (trelvane)" + kMiddle + "987654 123456 789\n", 987654},
      // a name with spaces and parentheses of its own
      {"4242 (a) b (c) d)" + kMiddle + "31 123456 789", 31},
      {"4242 (trelvane)" + kMiddle + "0 1 2", 0},
      // cut short before the start time, or no name at all
      {"4242 (trelvane) S 1 123 123", std::nullopt},
      {"4242 trelvane S 1 123", std::nullopt},
      {"", std::nullopt},
      // not a number where the start time should be
      {"4242 (trelvane)" + kMiddle + "12x 1 2", std::nullopt},
      {"4242 (trelvane)" + kMiddle + "-5 1 2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::startTicksOf(c.stat), c.ticks) << c.stat;
}

#if defined(__linux__)
// The process began before its statics were made, and not long before
// (the clock's tick, 10 ms, is the slack); its age grows as time passes.
TEST(ProcessAge, CountsFromTheProcessStartAndGrows) {
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const std::optional<double> first = plat::msSinceExec();
  const double sinceLoaded =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded).count();
  ASSERT_TRUE(first);
  EXPECT_GE(*first, sinceLoaded - 10.0);
  EXPECT_LT(*first, 10 * 60 * 1000.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  const std::optional<double> later = plat::msSinceExec();
  ASSERT_TRUE(later);
  EXPECT_GE(*later - *first, 55.0);
  EXPECT_LT(*later - *first, 60 * 1000.0);
}
#endif

}  // namespace
