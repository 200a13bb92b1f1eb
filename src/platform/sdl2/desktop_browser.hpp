// Opens web pages in the user's browser through xdg-open. The address is
// handed over as one argument, never through a shell, so nothing in it is
// ever run as a command. A page that cannot be opened is reported to the log.
// The game's own pages are files below the assets folder.
#pragma once

#include <filesystem>

#include "engine/platform.hpp"

namespace plat {

class DesktopBrowser final : public eng::Browser {
 public:
  DesktopBrowser(eng::Log& log, std::filesystem::path assets) : log_(log), assets_(std::move(assets)) {}
  void open(const std::string& url) override;
  std::string shippedPage(const std::string& file) const override;

 private:
  eng::Log& log_;
  std::filesystem::path assets_;
};

}  // namespace plat
