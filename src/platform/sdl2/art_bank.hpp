// The game's baked art: every PNG below <assets>/art. An image's id is its
// path below art/ without ".png", e.g. "shell/title_bg". Art is baked at
// twice the stage size, so an image's size and hit shape are reported in
// stage units (pixels / 2).
//
// Start-up reads only each file's size. The bank keeps no pixels: a renderer
// decodes what it draws (decode() is safe on any thread) and keeps its own
// texture. What the bank keeps is each image's hit mask, one bit per stage
// pixel, made the first time the image is decoded or tapped.
//
// Decoded art may come out smaller than its file and still draw the same,
// stretched to its size with linear filtering: a picture of one colour is
// one pixel, and a big soft one (a dimmer, a glow) the smallest fraction of
// itself that redraws every pixel within a level in 255.
//
// A file that cannot be decoded is reported once (to the log) and then
// behaves as an empty image: size {0, 0}, nothing drawn, nothing hit. An id
// with no file behaves the same and is reported once per id.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/image_bank.hpp"
#include "engine/platform.hpp"
#include "platform/stderr_log.hpp"

struct SDL_Surface;

namespace plat {

// Owns an SDL_Surface.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const;
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Where an image takes taps: one bit per stage pixel, set when any of the
// four baked pixels under it is at least kHitAlpha opaque.
class HitMask {
 public:
  static constexpr uint8_t kHitAlpha = 32;

  HitMask() = default;
  // From RGBA32 pixels baked at `scale` pixels a stage unit.
  HitMask(const SDL_Surface& pixels, int scale);
  bool at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
    if (bits_.empty()) return solid_;
    const std::size_t i = std::size_t(y) * std::size_t(w_) + std::size_t(x);
    return bits_[i / 64] >> (i % 64) & 1;
  }
  std::size_t bytes() const { return bits_.size() * sizeof(uint64_t); }

 private:
  int w_ = 0, h_ = 0;
  // A mask all solid (a backdrop) or all clear keeps no bits.
  bool solid_ = false;
  std::vector<uint64_t> bits_;
};

class ArtBank final : public eng::ImageBank {
 public:
  static constexpr int kBakeScale = 2;

  // One image's pixels as a renderer wants them, with its hit mask.
  struct Decoded {
    Surface pixels;  // RGBA32, straight alpha, null when the file is broken
    HitMask mask;
    bool opaque = false;  // every pixel fully solid
    std::string error;    // why there are no pixels, for the log
  };

  explicit ArtBank(const std::filesystem::path& artDir, eng::Log& log = stderrLog());
  ~ArtBank() override;
  ArtBank(const ArtBank&) = delete;
  ArtBank& operator=(const ArtBank&) = delete;

  eng::Vec2 size(const std::string& id) const override;
  // Decodes the image (on this thread) the first time it is asked about.
  bool opaqueAt(const std::string& id, float x, float y) const override;

  // Index of the image, or -1 (reported the first time) when there is no
  // such art. Renderers keep their textures by this index.
  int indexOf(const std::string& id) const;
  std::size_t count() const { return images_.size(); }
  const std::string& idOf(int index) const { return images_[std::size_t(index)].id; }
  // Baked pixels; 0 for broken art.
  int width(int index) const { return images_[std::size_t(index)].width; }
  int height(int index) const { return images_[std::size_t(index)].height; }
  bool broken(int index) const { return images_[std::size_t(index)].broken; }

  // Reads and decodes the file, with the transparent edge pixels given their
  // neighbours' colour so that linear filtering pulls in no dark fringe.
  // Touches nothing of the bank: any thread may call it at any time.
  Decoded decode(int index) const;
  // Takes in what decode() gave (on the game's thread): keeps the mask, and
  // for broken art reports it once and makes the image empty.
  void learn(int index, const Decoded& d) const;
  bool knowsMask(int index) const { return images_[std::size_t(index)].masked; }
  // Bytes of the hit masks kept so far.
  std::size_t maskBytes() const;

  // Where the bank, and a renderer drawing its art, report trouble.
  eng::Log& log() const { return log_; }

 private:
  struct Image {
    std::string id;
    std::filesystem::path file;
    int width = 0;  // baked pixels, from the file's header
    int height = 0;
    bool broken = false;
    bool masked = false;
    HitMask mask;
  };
  void add(const std::filesystem::path& file, std::string id);

  eng::Log& log_;
  mutable std::vector<Image> images_;
  std::unordered_map<std::string, int> index_;
  mutable std::unordered_set<std::string> reported_;
};

}  // namespace plat
