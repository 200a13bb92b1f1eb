// Opens web pages in the user's browser through xdg-open. The address is
// handed over as one argument, never through a shell, so nothing in it is
// ever run as a command.
#pragma once

#include "engine/platform.hpp"

namespace plat {

class DesktopBrowser final : public eng::Browser {
 public:
  void open(const std::string& url) override;
};

}  // namespace plat
