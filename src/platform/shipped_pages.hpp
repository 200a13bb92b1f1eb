// The pages that ship with the game (the walkthrough, the credits): HTML
// files in the assets' "pages" folder, made at build time, which the browser
// opens by their file:// address like any web page.
#pragma once

#include <filesystem>
#include <string>

#include "engine/platform.hpp"

namespace plat {

// The file:// address of an absolute path, every byte outside the safe set
// percent-encoded, so a folder with spaces or '#' in its name still opens.
std::string fileAddress(const std::filesystem::path& absolute);

// The address of <assets>/pages/<file>; empty, with a log line, when the
// page is not there (a build that skipped it, a damaged install).
std::string shippedPageAddress(const std::filesystem::path& assets, const std::string& file, eng::Log& log);

}  // namespace plat
