/*
 * Works out the age of the process by subtracting its start tick, parsed from /proc/self/stat,
 * from the time since boot; a step that fails gives nothing.
 */
#include "platform/sdl2/process_age.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace plat {

std::optional<long long> startTicksOf(const std::string& stat) {
  // "pid (comm) state ...": comm may hold spaces and parentheses, so the
  // fields are counted from its last ')'. The start time is field 22.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::size_t at = close + 1;
  // The state right after the last ')' is field 3: in "7 (a) b) S 1" the count starts at S, not at
  // b.
  for (int field = 3; field <= 22; ++field) {
    while (at < stat.size() && stat[at] == ' ') ++at;
    // When no space follows, npos is clamped to the end of the text.
    const std::size_t end = std::min(stat.find(' ', at), stat.size());
    if (at >= end) return std::nullopt;
    if (field == 22) {
      long long ticks = 0;
      auto r = std::from_chars(stat.data() + at, stat.data() + end, ticks);
      // The number must fill the whole field, so "12x" is refused.
      if (r.ec != std::errc() || r.ptr != stat.data() + end || ticks < 0) return std::nullopt;
      return ticks;
    }
    at = end;
  }
  return std::nullopt;
}

std::optional<double> msSinceExec() {
#if defined(__linux__)
  std::ifstream in("/proc/self/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<long long> ticks = startTicksOf(stat);
  const long hz = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (!ticks || hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
  // Both terms count from boot: at 50.12 s, a start of 5000 ticks at 100 Hz gives 50120 - 50000 =
  // 120 ms.
  const double ms =
      double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6 - double(*ticks) * 1000.0 / double(hz);
  if (ms < 0) return std::nullopt;
  return ms;
#else
  return std::nullopt;
#endif
}

}  // namespace plat
