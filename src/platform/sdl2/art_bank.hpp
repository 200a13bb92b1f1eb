// The game's baked art: every PNG below <assets>/art, loaded once at start-up
// (no video needed). An image's id is its path below art/ without ".png",
// e.g. "shell/title_bg". Art is baked at twice the stage size, so an image's
// size and hit shape are reported in stage units (pixels / 2).
//
// A file that cannot be decoded is reported once (to the log) and then
// behaves as an empty image: size {0, 0}, nothing drawn, nothing hit. An id
// with no file behaves the same and is reported once per id.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/image_bank.hpp"
#include "engine/platform.hpp"
#include "platform/stderr_log.hpp"

struct SDL_Surface;

namespace plat {

class ArtBank final : public eng::ImageBank {
 public:
  static constexpr float kBakeScale = 2;
  static constexpr uint8_t kHitAlpha = 32;  // pixels at least this opaque take taps

  struct Image {
    std::string id;
    SDL_Surface* pixels = nullptr;  // RGBA32, straight alpha; null when broken
    int width = 0;                  // baked pixels
    int height = 0;
    std::vector<bool> solid;  // alpha >= kHitAlpha, row by row
    std::filesystem::path file;
    bool loaded = false;  // pixels are read on first use
  };

  explicit ArtBank(const std::filesystem::path& artDir, eng::Log& log = stderrLog());
  ~ArtBank() override;
  ArtBank(const ArtBank&) = delete;
  ArtBank& operator=(const ArtBank&) = delete;

  eng::Vec2 size(const std::string& id) const override;
  bool opaqueAt(const std::string& id, float x, float y) const override;

  // Index of the image, or -1 (reported the first time) when there is no
  // such art. Renderers keep their textures by this index.
  int indexOf(const std::string& id) const;
  const Image& image(int index) const;
  std::size_t count() const { return images_.size(); }
  // Where the bank, and a renderer drawing its art, report trouble.
  eng::Log& log() const { return log_; }

 private:
  void add(const std::filesystem::path& file, std::string id);
  void load(Image& img) const;

  eng::Log& log_;
  mutable std::vector<Image> images_;
  std::unordered_map<std::string, int> index_;
  mutable std::unordered_set<std::string> reported_;
};

}  // namespace plat
