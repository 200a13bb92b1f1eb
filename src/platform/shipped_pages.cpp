#include "platform/shipped_pages.hpp"

#include <cstdio>

namespace plat {

namespace fs = std::filesystem;

std::string fileAddress(const fs::path& absolute) {
  std::string out = "file://";
  for (unsigned char c : absolute.generic_string()) {
    const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (safe) {
      out += char(c);
    } else {
      // The percent sign, two hex digits and the terminator fill four bytes exactly; a space
      // (0x20) becomes %20.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string shippedPageAddress(const fs::path& assets, const std::string& file, eng::Log& log) {
  // Only a plain file name: the game never asks for a page outside the folder.
  if (file.empty() || file.find('/') != std::string::npos || file.front() == '.') {
    log.warn("pages: no page called \"" + file + "\"");
    return {};
  }
  std::error_code ec;
  fs::path page = fs::absolute(assets / "pages" / file, ec);
  if (ec || !fs::is_regular_file(page, ec)) {
    log.warn("pages: " + (assets / "pages" / file).string() + " is missing; the game cannot show it");
    return {};
  }
  return fileAddress(page.lexically_normal());
}

}  // namespace plat
