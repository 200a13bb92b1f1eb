// The log of headless runs: tests and the scenario runner stay quiet, so
// every line is kept for the caller to read back and reaches stderr only
// when asked (the runner's --verbose). Asking late still shows everything:
// what the platform reported while it started up comes out first.
#pragma once

#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.hpp"

namespace plat {

class HeadlessLog final : public eng::Log {
 public:
  void warn(std::string_view line) override {
    if (verbose_) std::cerr << line << '\n';
    // A fault that repeats every frame must not grow without end.
    if (lines_.size() < kKept) {
      lines_.emplace_back(line);
      if (verbose_) shown_ = lines_.size();
    }
  }
  void setVerbose(bool on) {
    verbose_ = on;
    if (!on) return;
    for (; shown_ < lines_.size(); ++shown_) std::cerr << lines_[shown_] << '\n';
  }
  bool verbose() const { return verbose_; }
  // The first lines reported, oldest first.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  static constexpr std::size_t kKept = 1000;
  bool verbose_ = false;
  std::vector<std::string> lines_;
  std::size_t shown_ = 0;  // lines_ up to here have reached stderr
};

}  // namespace plat
