// Draws the stage through any SDL_Renderer: a window's, or a software one on
// a surface for screenshots. The 800 x 480 stage is stretched to fill the
// output exactly, each axis on its own, aligned top-left. Images go through
// SDL_RenderGeometry so rotation and skew are exact; text is rasterised at
// the output scale so it stays crisp.
//
// Art is kept as textures only, and only while it is drawn or expected: art
// that is clipped away or off the output is neither decoded nor drawn, and
// a texture neither drawn for a second nor in the game's list of what comes
// next (prepare) is let go. How missing art is made depends on the mode:
// WaitForArt decodes it at once (screenshots, benchmarks, a window's first
// frame); DecodeAhead leaves it to a thread of its own, draws the frame
// without it and asks for that frame again when it is there (takeDecoded).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/renderer.hpp"
#include "platform/pixel_clip.hpp"
#include "platform/sdl2/art_bank.hpp"
#include "platform/sdl2/art_loader.hpp"
#include "platform/sdl2/font_set.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace plat {

class SdlRenderer final : public eng::Renderer {
 public:
  enum class Mode { WaitForArt, DecodeAhead };

  // `wakeEvent`: the SDL event type the decoding thread pushes when art is
  // ready (DecodeAhead only).
  SdlRenderer(SDL_Renderer* target, const ArtBank& art, FontSet& fonts, Mode mode = Mode::WaitForArt,
              uint32_t wakeEvent = 0);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void prepare(uint64_t generation, const std::vector<std::string>& ids) override;
  // Clears the output to black and measures it for this frame.
  void begin() override;
  void drawImage(const std::string& id, const eng::Affine& toStage, float alpha,
                 const eng::Glow* glow) override;
  void drawText(const std::string& text, const eng::TextStyle& style, const eng::Rect& box,
                const eng::Affine& toStage, float alpha) override;
  void pushClip(const eng::Rect& stageRect) override;
  void popClip() override;
  void end() override;
  // Solid art (as far as its texture is made) over the whole output, unturned.
  bool covers(const std::string& id, const eng::Affine& toStage, float alpha) const override;
  void passOver(const std::string& id) override;

  // The milliseconds by which undrawn art is let go; SDL's clock unless a
  // test sets its own.
  void setClock(std::function<uint64_t()> ms) { clock_ = std::move(ms); }
  // DecodeAhead: while on, frames wait for their art like WaitForArt.
  void setWaitForArt(bool on) { waitForArt_ = on; }
  // Makes textures of what the decoding thread finished. True when the last
  // frame went without some of it: that frame should be drawn again.
  bool takeDecoded();
  // DecodeAhead: the hit masks of all art not decoded yet are learned on the
  // decoding thread whenever it has nothing else to do.
  void learnMasks();
  // Art decoded before this renderer could make textures (the first screen,
  // decoded while the window opened): made a texture now, as if just drawn.
  void adopt(int index, ArtBank::Decoded decoded);
  // A still screen draws no frames, yet what the screen before it left must
  // still go: lets go of what is due now (never what the last frame drew),
  // and tells in how many ms the next thing is due; -1 when none is.
  int64_t letGoIdle();
  // Whether the decoding thread has work in hand.
  bool decoding() const { return loader_ && loader_->outstanding() > 0; }

  // Textures made so far (art, halos and text), to tell what a slow frame did.
  std::size_t texturesMade() const { return made_; }

  // Every call this renderer makes to SDL in a frame, as made, so that a
  // benchmark can replay exactly the same draws without the engine.
  struct SdlCall {
    enum Kind : uint8_t { Clear, Clip, Copy, Geometry } kind;
    SDL_Texture* tex = nullptr;
    int blend = 0;  // SDL_BlendMode
    uint8_t alpha = 255;
    int flip = 0;                 // SDL_RendererFlip
    bool part = false;            // src holds the texels copied, else the whole texture
    bool nearest = false;         // copied texel for pixel, without filtering
    int src[4] = {0, 0, 0, 0};    // Copy: x, y, w, h; Clip: the clip (w < 0: none)
    float dst[4] = {0, 0, 0, 0};  // Copy: x, y, w, h
    float corners[4][2] = {};     // Geometry: output positions of the corners
  };
  void recordCalls(std::vector<SdlCall>* into) { calls_ = into; }

  struct Resident {
    std::size_t images = 0;  // image textures (halos not counted)
    std::size_t bytes = 0;   // of every texture: images, halos and text
  };
  Resident resident() const;

 private:
  enum class Asked : uint8_t { No, Ahead, Now };
  struct ImageTexture {
    SDL_Texture* tex = nullptr;
    std::size_t bytes = 0;
    uint64_t lastDrawn = 0;  // ms, SDL's clock
    uint64_t plan = 0;       // the plan (prepare's generation) it was last drawn in
    Asked asked = Asked::No;
    bool expected = false;  // in the latest prepare list
    bool opaque = false;    // every pixel solid: drawn without blending
  };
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
    std::size_t bytes = 0;
    float padX = 0;  // stage units the halo reaches past the image
    float padY = 0;
    uint64_t lastDrawn = 0;
    bool asked = false;
  };
  struct TextTexture {
    SDL_Texture* tex = nullptr;
    std::size_t bytes = 0;
    float w = 0;  // local units
    float h = 0;
    uint64_t lastUsed = 0;
  };
  using PixelRect = plat::PixelRect;

  SDL_Texture* imageTexture(int index);
  const GlowTexture* glowTexture(int index, const eng::Glow& glow);
  void upload(int index, SDL_Surface& pixels);
  void uploadGlow(const GlowKey& key, GlowPixels& g);
  // Whether any of the local rectangle lands inside the output and the clip.
  bool shows(const eng::Rect& local, const eng::Affine& toStage) const;
  void drawQuad(SDL_Texture* tex, const eng::Rect& local, const eng::Affine& toStage, float alpha,
                bool opaque = false);
  // For a picture mostly outside the output or the clip: the texels that show
  // (and one more on each side) and where they land. False: draw it whole.
  bool visiblePart(SDL_Texture* tex, const SDL_FRect& dst, SDL_Rect& part, SDL_FRect& to) const;
  // Whether the texels (all of the texture, or `part`) land one to a pixel.
  bool oneToOne(SDL_Texture* tex, const SDL_Rect* part, const SDL_FRect& to) const;
  void applyClip();
  uint64_t keepFor(const ImageTexture& t) const;
  bool mayGo(const ImageTexture& t) const;
  void letGo();

  SDL_Renderer* target_;
  const ArtBank& art_;
  FontSet& fonts_;
  const Mode mode_;
  bool waitForArt_;
  std::unique_ptr<ArtLoader> loader_;
  std::function<uint64_t()> clock_;
  float sx_ = 1;
  float sy_ = 1;
  uint64_t frame_ = 0;
  uint64_t now_ = 0;      // ms, when the frame began
  bool idle_ = false;     // letting go between frames
  uint64_t frameAt_ = 0;  // ms, when the last frame began
  uint64_t generation_ = 0;
  bool missed_ = false;    // the last frame went without some of its art
  std::size_t freed_ = 0;  // bytes of textures let go since the heap was last trimmed
  std::size_t made_ = 0;   // textures made, for the slow-frame report
  std::vector<ImageTexture> images_;
  std::unordered_map<GlowKey, GlowTexture, GlowKeyHash> glows_;
  std::unordered_map<std::string, TextTexture> texts_;
  std::string key_;  // reused so a cache lookup does not allocate
  std::vector<PixelRect> clips_;
  bool clippedAway_ = false;
  std::vector<SdlCall>* calls_ = nullptr;
};

}  // namespace plat
