// The markdown that the game's pages are written in, turned into HTML that
// is also well-formed XML: headings (with ids), paragraphs, lists (nested by
// indentation), block quotes, fenced code, rules, pipe tables, and inline
// emphasis, code, links and images. Every text is escaped; raw HTML in the
// markdown shows as text. Links to script addresses are dropped.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pages {

// Turns an image's address from the markdown into the address the page
// uses (a data: URI of the file); empty when the image cannot be had.
using ImageSource = std::function<std::string(const std::string& address)>;

struct Heading {
  int level = 0;
  std::string id;
  std::string text;  // plain text, unescaped
};

struct Converted {
  std::string html;               // the body's content
  std::vector<Heading> headings;  // in order
};

Converted toHtml(std::string_view markdown, const ImageSource& images);

// Escapes text for HTML and XML alike.
std::string escape(std::string_view text);

}  // namespace pages
