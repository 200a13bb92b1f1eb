// The desktop's log: each line to stderr, where a player who started the
// game from a terminal sees it. A platform part made on its own, outside a
// platform (a tool, a benchmark), reports to stderrLog().
#pragma once

#include <iostream>
#include <string_view>

#include "engine/platform.hpp"

namespace plat {

class StderrLog final : public eng::Log {
 public:
  void warn(std::string_view line) override { std::cerr << line << '\n'; }
};

// One for the whole process: it keeps nothing.
inline eng::Log& stderrLog() {
  static StderrLog log;
  return log;
}

}  // namespace plat
