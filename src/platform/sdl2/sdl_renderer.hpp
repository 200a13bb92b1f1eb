// Draws the stage through any SDL_Renderer: a window's, or a software one on
// a surface for screenshots. The 800 x 480 stage is stretched to fill the
// output exactly, each axis on its own, aligned top-left. Images go through
// SDL_RenderGeometry so rotation and skew are exact; text is rasterised at
// the output scale so it stays crisp. Textures are made on first use and
// kept for the life of this object (text that stops showing is let go).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/renderer.hpp"
#include "platform/sdl2/art_bank.hpp"
#include "platform/sdl2/font_set.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

class SdlRenderer final : public eng::Renderer {
 public:
  SdlRenderer(SDL_Renderer* target, const ArtBank& art, FontSet& fonts);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the output to black and measures it for this frame.
  void begin() override;
  void drawImage(const std::string& id, const eng::Affine& toStage, float alpha,
                 const eng::Glow* glow) override;
  void drawText(const std::string& text, const eng::TextStyle& style, const eng::Rect& box,
                const eng::Affine& toStage, float alpha) override;
  void pushClip(const eng::Rect& stageRect) override;
  void popClip() override;
  void end() override;

 private:
  struct GlowKey {
    int image;
    eng::Glow glow;
    bool operator==(const GlowKey&) const = default;
  };
  struct GlowKeyHash {
    std::size_t operator()(const GlowKey& k) const;
  };
  struct GlowTexture {
    SDL_Texture* tex = nullptr;
    float padX = 0;  // stage units the halo reaches past the image
    float padY = 0;
  };
  struct TextTexture {
    SDL_Texture* tex = nullptr;
    float w = 0;  // local units
    float h = 0;
    uint64_t lastUsed = 0;
  };

  SDL_Texture* imageTexture(int index);
  const GlowTexture& glowTexture(int index, const eng::Glow& glow);
  void drawQuad(SDL_Texture* tex, const eng::Rect& local, const eng::Affine& toStage, float alpha);
  void applyClip();
  void dropStaleText();

  SDL_Renderer* target_;
  const ArtBank& art_;
  FontSet& fonts_;
  float sx_ = 1;
  float sy_ = 1;
  uint64_t frame_ = 0;
  std::vector<SDL_Texture*> images_;
  std::vector<bool> imageFailed_;
  std::unordered_map<GlowKey, GlowTexture, GlowKeyHash> glows_;
  std::unordered_map<std::string, TextTexture> texts_;
  std::string key_;  // reused so a cache lookup does not allocate
  struct PixelRect {
    int x, y, w, h;
  };
  std::vector<PixelRect> clips_;
  bool clippedAway_ = false;
};

}  // namespace plat
