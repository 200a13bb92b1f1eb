#include "platform/sdl2/art_bank.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace plat {

namespace fs = std::filesystem;

namespace {

// Gives fully transparent pixels next to the art the colour of their
// neighbour, so that linear filtering does not pull dark fringes in from
// the black around the shapes. Alpha stays 0; only the filter sees this.
void bleedEdges(SDL_Surface* s) {
  auto* base = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    uint8_t* row = base + std::ptrdiff_t(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      uint8_t* px = row + x * 4;
      if (px[3] != 0) continue;
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= s->w || ny[k] >= s->h) continue;
        const uint8_t* n = base + std::ptrdiff_t(ny[k]) * s->pitch + nx[k] * 4;
        if (n[3] == 0) continue;
        px[0] = n[0];
        px[1] = n[1];
        px[2] = n[2];
        break;
      }
    }
  }
}

}  // namespace

ArtBank::ArtBank(const fs::path& artDir, eng::Log& log) : log_(log) {
  IMG_Init(IMG_INIT_PNG);
  std::error_code ec;
  if (!fs::is_directory(artDir, ec)) {
    log_.warn("art: no art folder at " + artDir.string() + "; every image will be empty");
    return;
  }
  std::vector<std::pair<std::string, fs::path>> files;
  for (auto it = fs::recursive_directory_iterator(artDir, ec); !ec && it != fs::end(it); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
    std::string id = fs::relative(it->path(), artDir, ec).replace_extension().generic_string();
    files.emplace_back(std::move(id), it->path());
  }
  if (ec) log_.warn("art: could not list all of " + artDir.string() + ": " + ec.message());
  std::sort(files.begin(), files.end());  // a stable order makes runs comparable
  images_.reserve(files.size());
  for (auto& [id, path] : files) add(path, std::move(id));
}

ArtBank::~ArtBank() {
  for (Image& img : images_) SDL_FreeSurface(img.pixels);
}

// A PNG's size from its header, without decoding it: start-up reads only
// this, and the pixels wait until the image is first drawn or tapped.
static bool pngSize(const fs::path& file, int& w, int& h) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(kSignature, kSignature + 8, head) || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  auto be32 = [&](int at) {
    return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | int(head[at + 3]);
  };
  w = be32(16);
  h = be32(20);
  return w > 0 && h > 0;
}

void ArtBank::add(const fs::path& file, std::string id) {
  Image img;
  img.id = id;
  img.file = file;
  if (!pngSize(file, img.width, img.height)) {
    log_.warn("art: " + file.string() + " is not a readable PNG");
    img.width = img.height = 0;
    img.loaded = true;  // nothing to load: it draws nothing and takes no taps
  }
  index_[id] = int(images_.size());
  images_.push_back(std::move(img));
}

void ArtBank::load(Image& img) const {
  img.loaded = true;
  SDL_Surface* raw = IMG_Load(img.file.c_str());
  if (!raw) {
    log_.warn("art: cannot load " + img.file.string() + ": " + IMG_GetError());
  } else {
    img.pixels = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!img.pixels) log_.warn("art: cannot convert " + img.file.string() + ": " + SDL_GetError());
  }
  if (!img.pixels) {
    img.width = img.height = 0;
    return;
  }
  img.width = img.pixels->w;
  img.height = img.pixels->h;
  img.solid.resize(std::size_t(img.width) * std::size_t(img.height));
  const auto* base = static_cast<const uint8_t*>(img.pixels->pixels);
  for (int y = 0; y < img.height; ++y) {
    const uint8_t* row = base + std::ptrdiff_t(y) * img.pixels->pitch;
    for (int x = 0; x < img.width; ++x)
      img.solid[std::size_t(y) * std::size_t(img.width) + std::size_t(x)] = row[x * 4 + 3] >= kHitAlpha;
  }
  bleedEdges(img.pixels);
}

const ArtBank::Image& ArtBank::image(int index) const {
  Image& img = images_[std::size_t(index)];
  if (!img.loaded) load(img);
  return img;
}

int ArtBank::indexOf(const std::string& id) const {
  auto it = index_.find(id);
  if (it != index_.end()) return it->second;
  if (reported_.insert(id).second) log_.warn("art: no image \"" + id + "\"");
  return -1;
}

eng::Vec2 ArtBank::size(const std::string& id) const {
  const int i = indexOf(id);
  if (i < 0) return {0, 0};
  const Image& img = images_[std::size_t(i)];
  return {float(img.width) / kBakeScale, float(img.height) / kBakeScale};
}

bool ArtBank::opaqueAt(const std::string& id, float x, float y) const {
  const int i = indexOf(id);
  if (i < 0) return false;
  const Image& img = image(i);
  const float px = std::floor(x * kBakeScale), py = std::floor(y * kBakeScale);
  if (!(px >= 0 && py >= 0 && px < float(img.width) && py < float(img.height))) return false;
  return img.solid[std::size_t(py) * std::size_t(img.width) + std::size_t(px)];
}

}  // namespace plat
