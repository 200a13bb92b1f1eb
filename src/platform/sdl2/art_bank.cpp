#include "platform/sdl2/art_bank.hpp"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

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

bool oneColour(const SDL_Surface& s) {
  const uint32_t first = *static_cast<const uint32_t*>(s.pixels);
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) +
                                                        std::ptrdiff_t(y) * s.pitch);
    for (int x = 0; x < s.w; ++x)
      if (row[x] != first) return false;
  }
  return true;
}

// The picture averaged over k x k blocks.
Surface averaged(const SDL_Surface& full, int k) {
  const int w = (full.w + k - 1) / k, h = (full.h + k - 1) / k;
  Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) return out;
  const auto* src = static_cast<const uint8_t*>(full.pixels);
  std::vector<int> sum(std::size_t(w) * 4);
  for (int y = 0; y < h; ++y) {
    std::fill(sum.begin(), sum.end(), 0);
    const int y1 = std::min(full.h, y * k + k);
    for (int sy = y * k; sy < y1; ++sy) {
      const uint8_t* row = src + std::ptrdiff_t(sy) * full.pitch;
      for (int x = 0; x < w; ++x) {
        int* acc = &sum[std::size_t(x) * 4];
        for (int sx = x * k; sx < std::min(full.w, x * k + k); ++sx)
          for (int c = 0; c < 4; ++c) acc[c] += row[sx * 4 + c];
      }
    }
    uint8_t* row = static_cast<uint8_t*>(out->pixels) + std::ptrdiff_t(y) * out->pitch;
    for (int x = 0; x < w; ++x) {
      const int n = (y1 - y * k) * (std::min(full.w, x * k + k) - x * k);
      for (int c = 0; c < 4; ++c) row[x * 4 + c] = uint8_t((sum[std::size_t(x) * 4 + c] + n / 2) / n);
    }
  }
  return out;
}

// Whether `small`, stretched k times with linear filtering as the renderer
// draws it, gives back each pixel of `full` within one level in 255, on
// every `rowStep`th row.
bool redraws(const SDL_Surface& small, const SDL_Surface& full, int k, int rowStep) {
  // Where each column and row falls between two texels, clamped at the edges.
  struct Tap {
    int a, b;  // byte offsets (columns) or row indices of the two texels
    float t;   // weight of b
  };
  auto taps = [k](int n, int texels, int step) {
    std::vector<Tap> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const float f = (float(i) + 0.5f) / float(k) - 0.5f;
      const int i0 = int(std::floor(f));
      out[std::size_t(i)] = {std::clamp(i0, 0, texels - 1) * step, std::clamp(i0 + 1, 0, texels - 1) * step,
                             f - float(i0)};
    }
    return out;
  };
  const std::vector<Tap> xs = taps(full.w, small.w, 4), ys = taps(full.h, small.h, 1);
  const auto* s = static_cast<const uint8_t*>(small.pixels);
  const auto* f = static_cast<const uint8_t*>(full.pixels);
  for (int y = 0; y < full.h; y += rowStep) {
    const Tap& ty = ys[std::size_t(y)];
    const uint8_t* r0 = s + std::ptrdiff_t(ty.a) * small.pitch;
    const uint8_t* r1 = s + std::ptrdiff_t(ty.b) * small.pitch;
    const uint8_t* want = f + std::ptrdiff_t(y) * full.pitch;
    for (int x = 0; x < full.w; ++x) {
      const Tap& tx = xs[std::size_t(x)];
      for (int c = 0; c < 4; ++c) {
        const float top = float(r0[tx.a + c]) + (float(r0[tx.b + c]) - float(r0[tx.a + c])) * tx.t;
        const float bottom = float(r1[tx.a + c]) + (float(r1[tx.b + c]) - float(r1[tx.a + c])) * tx.t;
        if (std::fabs(top + (bottom - top) * ty.t - float(want[x * 4 + c])) > 1.0f) return false;
      }
    }
  }
  return true;
}

// A big picture with nothing sharp in it (a soft dimmer, a glow of light)
// redraws the same from a fraction of its pixels: the smallest such copy,
// or null when the picture needs all of its own.
Surface smallestRedraw(const SDL_Surface& full) {
  constexpr std::size_t kWorthIt = 1 << 20;  // bytes; smaller art stays as it is
  constexpr int kSampleRows = 16;            // most art is sharp, and fails on a few rows
  Surface best;
  if (std::size_t(full.w) * std::size_t(full.h) * 4 < kWorthIt) return best;
  for (int k = 2; k <= 16; k *= 2) {
    Surface small = averaged(full, k);
    if (!small || !redraws(*small, full, k, kSampleRows) || !redraws(*small, full, k, 1)) break;
    best = std::move(small);
  }
  return best;
}

}  // namespace

ArtBank::ArtBank(const fs::path& artDir, eng::Log& log) : log_(log) {
  std::error_code ec;
  if (!fs::is_directory(artDir, ec)) {
    log_.warn("art: no art folder at " + artDir.string() + "; every image will be empty");
    return;
  }
  std::vector<std::pair<std::string, fs::path>> files;
  for (auto it = fs::recursive_directory_iterator(artDir, ec); !ec && it != fs::end(it); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
    // Lexical: the real path of each of hundreds of files would cost start-up a
    // system call or more each.
    std::string id = it->path().lexically_relative(artDir).replace_extension().generic_string();
    files.emplace_back(std::move(id), it->path());
  }
  if (ec) log_.warn("art: could not list all of " + artDir.string() + ": " + ec.message());
  std::sort(files.begin(), files.end());  // a stable order makes runs comparable
  images_.reserve(files.size());
  for (auto& [id, path] : files) add(path, std::move(id));
}

ArtBank::~ArtBank() = default;

void SurfaceFree::operator()(SDL_Surface* s) const {
  SDL_FreeSurface(s);
}

HitMask::HitMask(const SDL_Surface& s, int scale) {
  w_ = (s.w + scale - 1) / scale;
  h_ = (s.h + scale - 1) / scale;
  bits_.assign((std::size_t(w_) * std::size_t(h_) + 63) / 64, 0);
  const auto* base = static_cast<const uint8_t*>(s.pixels);
  std::size_t hits = 0;
  for (int my = 0; my < h_; ++my) {
    const std::size_t line = std::size_t(my) * std::size_t(w_);
    const int y1 = std::min(s.h, (my + 1) * scale);
    for (int mx = 0; mx < w_; ++mx) {
      const int x0 = mx * scale, x1 = std::min(s.w, x0 + scale);
      bool hit = false;
      for (int y = my * scale; y < y1; ++y) {
        const uint8_t* row = base + std::ptrdiff_t(y) * s.pitch;
        for (int x = x0; x < x1; ++x) hit |= row[x * 4 + 3] >= kHitAlpha;
      }
      if (!hit) continue;
      ++hits;
      bits_[(line + std::size_t(mx)) / 64] |= uint64_t(1) << ((line + std::size_t(mx)) % 64);
    }
  }
  const std::size_t cells = std::size_t(w_) * std::size_t(h_);
  if (hits == 0 || hits == cells) {
    solid_ = hits > 0;
    bits_ = {};
  }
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
    img.broken = true;  // nothing to load: it draws nothing and takes no taps
  }
  index_[id] = int(images_.size());
  images_.push_back(std::move(img));
}

// libpng's own simple reader writes the pixels straight as RGBA: no
// intermediate picture in the PNG's own format is made on the way.
ArtBank::Decoded ArtBank::decode(int index) const {
  const fs::path& file = images_[std::size_t(index)].file;
  Decoded d;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str())) {
    d.error = "art: cannot load " + file.string() + ": " + png.message;
    return d;
  }
  png.format = PNG_FORMAT_RGBA;
  d.pixels.reset(
      SDL_CreateRGBSurfaceWithFormat(0, int(png.width), int(png.height), 32, SDL_PIXELFORMAT_RGBA32));
  if (!d.pixels) {
    png_image_free(&png);
    d.error = "art: no memory for " + file.string() + ": " + SDL_GetError();
    return d;
  }
  if (!png_image_finish_read(&png, nullptr, d.pixels->pixels, d.pixels->pitch, nullptr)) {
    d.error = "art: cannot decode " + file.string() + ": " + png.message;
    d.pixels.reset();
    return d;
  }
  d.mask = HitMask(*d.pixels, kBakeScale);
  d.opaque = true;
  for (int y = 0; y < d.pixels->h && d.opaque; ++y) {
    const auto* row = static_cast<const uint8_t*>(d.pixels->pixels) + std::ptrdiff_t(y) * d.pixels->pitch;
    for (int x = 0; x < d.pixels->w; ++x)
      if (row[x * 4 + 3] != 255) {
        d.opaque = false;
        break;
      }
  }
  if (!d.opaque) bleedEdges(d.pixels.get());
  // A picture of one colour (a fade, a dimmer) is kept as one pixel: drawn
  // stretched, it shows exactly the same, for 4 bytes instead of megabytes.
  if (oneColour(*d.pixels)) {
    const uint32_t colour = *static_cast<const uint32_t*>(d.pixels->pixels);
    d.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    if (!d.pixels) {
      d.error = "art: cannot keep " + file.string() + ": " + SDL_GetError();
      return d;
    }
    *static_cast<uint32_t*>(d.pixels->pixels) = colour;
  } else if (Surface small = smallestRedraw(*d.pixels)) {
    d.pixels = std::move(small);
  }
  return d;
}

void ArtBank::learn(int index, const Decoded& d) const {
  Image& img = images_[std::size_t(index)];
  if (img.masked || img.broken) return;
  if (!d.error.empty()) {
    log_.warn(d.error);
    img.broken = true;
    img.width = img.height = 0;
    return;
  }
  img.mask = d.mask;
  img.masked = true;
}

std::size_t ArtBank::maskBytes() const {
  std::size_t n = 0;
  for (const Image& img : images_) n += img.mask.bytes();
  return n;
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
  const Image& img = images_[std::size_t(i)];
  if (!img.masked && !img.broken) learn(i, decode(i));
  if (img.broken) return false;
  const float px = std::floor(x), py = std::floor(y);
  if (!(px >= 0 && py >= 0 && px * kBakeScale < float(img.width) && py * kBakeScale < float(img.height)))
    return false;
  return img.mask.at(int(px), int(py));
}

}  // namespace plat
