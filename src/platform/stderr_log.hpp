// The desktop's log: each line to stderr, where a player who started the
// game from a terminal sees it.
#pragma once

#include <iostream>
#include <string_view>

#include "engine/platform.hpp"

namespace plat {

class StderrLog final : public eng::Log {
 public:
  void warn(std::string_view line) override { std::cerr << line << '\n'; }
};

}  // namespace plat
