// Opens web pages in the user's browser through xdg-open. The address is
// handed over as one argument, never through a shell, so nothing in it is
// ever run as a command. A page that cannot be opened is reported to the log.
#pragma once

#include "engine/platform.hpp"

namespace plat {

class DesktopBrowser final : public eng::Browser {
 public:
  explicit DesktopBrowser(eng::Log& log) : log_(log) {}
  void open(const std::string& url) override;

 private:
  eng::Log& log_;
};

}  // namespace plat
