// A whole page of the game's own: the converted markdown in the house
// style, its title from its first heading, with a list of contents when it
// has several sections; and the pictures it shows, read into data: URIs so
// the page is one file that opens anywhere without a network.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "markdown.hpp"

namespace pages {

// The file as a data: URI by its extension (png, jpg, gif, svg, webp);
// empty, with the reason in `error`, when it cannot be read or is of another kind.
std::string dataUri(const std::filesystem::path& file, std::string& error);

// The HTML document around a converted page.
std::string wholePage(const Converted& body, std::string_view fallbackTitle);

}  // namespace pages
