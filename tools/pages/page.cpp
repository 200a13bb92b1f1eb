/*
 * Builds the finished HTML document around already converted markdown and packs picture files into
 * text that can stand in an image's address. The two public functions share no state and do not
 * call each other: dataUri checks the extension, reads the file and passes its bytes through
 * base64, while wholePage works only on the Converted it is given. Both hand back new strings and
 * leave their inputs alone, apart from the error text that dataUri fills in on failure.
 */
#include "page.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace pages {

namespace fs = std::filesystem;

namespace {

// Three bytes become four digits of six bits each; a shorter tail is padded with '=' so the length
// stays a multiple of four. Empty input gives an empty string.
std::string base64(const std::string& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts through uint8_t matter where char is signed: a byte of 0x80 or more would
    // otherwise widen to a negative number and set bits that belong to its neighbours.
    const unsigned n =
        unsigned(uint8_t(bytes[i])) << 16 | unsigned(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
    out += kDigits[n >> 18 & 63];
    out += kDigits[n >> 12 & 63];
    out += kDigits[n >> 6 & 63];
    out += kDigits[n & 63];
  }
  // One or two bytes are left over. The single byte 0x4D gives n = 0x4D0000, so digits 19 and 16,
  // and the result is "TQ==".
  if (const std::size_t left = bytes.size() - i; left > 0) {
    unsigned n = unsigned(uint8_t(bytes[i])) << 16;
    if (left == 2) n |= unsigned(uint8_t(bytes[i + 1])) << 8;
    out += kDigits[n >> 18 & 63];
    out += kDigits[n >> 12 & 63];
    out += left == 2 ? kDigits[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

// Colours of the house palette; the style has no '>' or '&', so the page
// reads as XML as well as HTML.
constexpr const char* kStyle = R"(
body { margin: 0; background: #2E2018; color: #24170F; font: 17px/1.55 "DejaVu Serif", Georgia, serif; }
main { max-width: 52rem; margin: 2rem auto; padding: 2rem 2.5rem; background: #F5E6C8;
  border: 3px solid #B9852F; border-radius: 14px; }
h1, h2, h3, h4, h5, h6 { color: #47304A; line-height: 1.25; }
h1 { font-size: 2.1rem; margin-top: 0; }
h2 { border-bottom: 2px solid #E2CBA0; padding-bottom: 0.2rem; margin-top: 2.2rem; }
a { color: #A6463A; }
img { max-width: 100%; height: auto; border-radius: 8px; border: 2px solid #5B3A26; }
figure { margin: 1.2rem 0; text-align: center; }
figcaption { font-size: 0.92rem; color: #5B3A26; margin-top: 0.35rem; }
code { font-family: "DejaVu Sans Mono", monospace; background: #EAD6B0; padding: 0 0.25rem; border-radius: 4px; }
pre { background: #EAD6B0; padding: 0.8rem 1rem; overflow-x: auto; border-radius: 8px; }
pre code { background: none; padding: 0; }
blockquote { margin: 1rem 0; padding: 0.2rem 1rem; border-left: 4px solid #B9852F; background: #FBF0DA; }
table { border-collapse: collapse; margin: 1rem 0; width: 100%; }
th, td { border: 1px solid #C9AE7E; padding: 0.35rem 0.6rem; text-align: left; vertical-align: top; }
th { background: #EAD6B0; }
nav.contents { background: #FBF0DA; border: 1px solid #E2CBA0; border-radius: 8px; padding: 0.4rem 1.2rem; }
.missing-image { color: #A6463A; }
)";

}  // namespace

// The extension is judged before the file is opened, so an unknown kind is reported as such even
// if the file does not exist. Success leaves `error` untouched: tell failure by the empty result.
std::string dataUri(const fs::path& file, std::string& error) {
  std::string ext = file.extension().string();
  // Lower case lets ".PNG" match the table; the unsigned char parameter keeps std::tolower defined
  // for bytes above 127.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::pair<const char*, const char*> kTypes[] = {
      {".png", "image/png"}, {".jpg", "image/jpeg"},    {".jpeg", "image/jpeg"},
      {".gif", "image/gif"}, {".svg", "image/svg+xml"}, {".webp", "image/webp"}};
  const char* type = nullptr;
  for (const auto& [e, t] : kTypes) {
    if (ext == e) type = t;
  }
  if (type == nullptr) {
    error = "not a picture the page can show";
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return {};
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty()) {
    error = "is empty";
    return {};
  }
  return std::string("data:") + type + ";base64," + base64(bytes);
}

std::string wholePage(const Converted& body, std::string_view fallbackTitle) {
  std::string title(fallbackTitle);
  // The first level 1 heading wins even when deeper headings precede it; without one the fallback
  // stays.
  for (const Heading& h : body.headings) {
    if (h.level == 1) {
      title = h.text;
      break;
    }
  }
  // Several sections get a list of contents at the top.
  std::string contents;
  const auto sections = std::count_if(body.headings.begin(), body.headings.end(),
                                      [](const Heading& h) { return h.level == 2; });
  if (sections >= 3) {
    contents = "<nav class=\"contents\">\n<ul>\n";
    for (const Heading& h : body.headings) {
      // Heading text is held unescaped, so it is escaped here.
      if (h.level == 2) contents += "<li><a href=\"#" + escape(h.id) + "\">" + escape(h.text) + "</a></li>\n";
    }
    contents += "</ul>\n</nav>\n";
  }
  std::string html = body.html;
  if (!contents.empty()) {
    // The list goes just after the first h1, past the six characters of the match, or at the very
    // top when there is none.
    const std::size_t h1 = html.find("</h1>\n");
    html.insert(h1 == std::string::npos ? 0 : h1 + 6, contents);
  }
  // The body goes in as it is, being HTML already; escaping it again would show its tags as text.
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\" />\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n<title>" +
         escape(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<main>\n" + html +
         "</main>\n</body>\n</html>\n";
}

}  // namespace pages
