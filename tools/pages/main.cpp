// trelvane_pages: makes one of the game's own pages at build time.
//
//   trelvane_pages --in PAGE.md [--or FALLBACK.md] --out PAGE.html [--depfile PAGE.d]
//
// reads PAGE.md (or, when it does not exist, FALLBACK.md), inlines every
// picture it shows (paths relative to the markdown's folder) and writes
// PAGE.html in one step, so a failed run leaves no half page. A picture
// that cannot be read is named on stderr and its words stand in its place.
// The depfile lists what was read, so the page is made again when any of it
// changes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "markdown.hpp"
#include "page.hpp"

namespace fs = std::filesystem;

namespace {

std::string percentDecoded(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string depName(const fs::path& p) {
  std::string out;
  for (char c : p.string()) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

bool readFile(const fs::path& p, std::string& text) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool writeFile(const fs::path& p, const std::string& text) {
  std::error_code ec;
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  const fs::path temp = p.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush()) return false;
  }
  fs::rename(temp, p, ec);
  return !ec;
}

int usage() {
  std::cerr << "usage: trelvane_pages --in PAGE.md [--or FALLBACK.md] --out PAGE.html [--depfile PAGE.d]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path in, fallback, out, depfile;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--in") {
      in = argv[i + 1];
    } else if (flag == "--or") {
      fallback = argv[i + 1];
    } else if (flag == "--out") {
      out = argv[i + 1];
    } else if (flag == "--depfile") {
      depfile = argv[i + 1];
    } else {
      return usage();
    }
  }
  if (argc % 2 == 0 || in.empty() || out.empty()) return usage();

  fs::path source = in;
  std::error_code ec;
  if (!fs::is_regular_file(in, ec) && !fallback.empty()) source = fallback;
  std::string markdown;
  if (!readFile(source, markdown)) {
    std::cerr << "trelvane_pages: cannot read " << source.string() << "\n";
    return 1;
  }

  std::vector<fs::path> read{source};
  const fs::path folder = source.parent_path();
  pages::ImageSource images = [&](const std::string& address) -> std::string {
    if (address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0 ||
        address.rfind("data:", 0) == 0)
      return address;
    std::string path = percentDecoded(address.substr(0, address.find_first_of("?#")));
    const fs::path file = folder / path;
    std::string error;
    std::string uri = pages::dataUri(file, error);
    if (uri.empty()) {
      std::cerr << "trelvane_pages: " << source.string() << ": the picture " << address << " " << error
                << "\n";
    } else {
      read.push_back(file);
    }
    return uri;
  };
  const pages::Converted body = pages::toHtml(markdown, images);
  if (!writeFile(out, pages::wholePage(body, source.stem().string()))) {
    std::cerr << "trelvane_pages: cannot write " << out.string() << "\n";
    return 1;
  }
  if (!depfile.empty()) {
    std::string deps = depName(out) + ":";
    for (const fs::path& p : read) deps += " " + depName(fs::absolute(p, ec));
    if (!writeFile(depfile, deps + "\n")) {
      std::cerr << "trelvane_pages: cannot write " << depfile.string() << "\n";
      return 1;
    }
  }
  return 0;
}
