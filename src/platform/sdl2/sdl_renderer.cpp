#include "platform/sdl2/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "engine/stage.hpp"

namespace plat {

namespace {

// Art and text undrawn this long is let go, unless expected: big pictures
// soon (a screen's backdrop is megabytes), small ones only after a while,
// as they come and go often (sparkles, markers) and cost little to keep.
constexpr uint64_t kKeepMs = 5000;
constexpr uint64_t kKeepBigMs = 250;
constexpr std::size_t kBigBytes = 1 << 20;

constexpr std::size_t kTrimBytes = 4 << 20;

// Art of one colour (a fade's black, a dimmer) is kept as one pixel, and it
// stays: a fade then covers the screen from its first frame, and what it
// hides (the room being left) goes at once instead of being drawn under it.
constexpr std::size_t kOnePixelBytes = 4;

uint64_t keepMs(std::size_t bytes) {
  return bytes >= kBigBytes ? kKeepBigMs : kKeepMs;
}

void appendNumber(std::string& s, long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
  s.push_back('\x1f');
}

std::size_t bytesOf(SDL_Surface& s) {
  return std::size_t(s.w) * std::size_t(s.h) * 4;
}

}  // namespace

std::size_t SdlRenderer::GlowKeyHash::operator()(const GlowKey& k) const {
  std::size_t h = std::size_t(k.image) * 0x9E3779B97F4A7C15ull;
  auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
  mix(k.glow.color);
  mix(std::bit_cast<uint32_t>(k.glow.alpha));
  mix(std::bit_cast<uint32_t>(k.glow.blurX));
  mix(std::bit_cast<uint32_t>(k.glow.blurY));
  mix(std::bit_cast<uint32_t>(k.glow.strength));
  mix(uint64_t(k.glow.quality));
  return h;
}

SdlRenderer::SdlRenderer(SDL_Renderer* target, const ArtBank& art, FontSet& fonts, Mode mode,
                         uint32_t wakeEvent)
    : target_(target),
      art_(art),
      fonts_(fonts),
      mode_(mode),
      waitForArt_(mode == Mode::WaitForArt),
      clock_([] { return SDL_GetTicks64(); }) {
  images_.resize(art.count());
  clips_.reserve(8);
  key_.reserve(256);
  if (mode_ == Mode::DecodeAhead) loader_ = std::make_unique<ArtLoader>(art, wakeEvent);
}

SdlRenderer::~SdlRenderer() {
  loader_.reset();  // no job may finish into a renderer that is going
  for (ImageTexture& t : images_)
    if (t.tex) SDL_DestroyTexture(t.tex);
  for (auto& [k, g] : glows_)
    if (g.tex) SDL_DestroyTexture(g.tex);
  for (auto& [k, t] : texts_)
    if (t.tex) SDL_DestroyTexture(t.tex);
}

void SdlRenderer::prepare(uint64_t generation, const std::vector<std::string>& ids) {
  if (!loader_ || generation == generation_) return;
  generation_ = generation;
  loader_->dropAhead();
  for (ImageTexture& t : images_) {
    t.expected = false;
    if (t.asked == Asked::Ahead) t.asked = Asked::No;  // its job was dropped or is finishing
  }
  for (const std::string& id : ids) {
    const int i = art_.indexOf(id);
    if (i < 0 || art_.broken(i)) continue;
    ImageTexture& t = images_[std::size_t(i)];
    t.expected = true;
    if (!t.tex && t.asked == Asked::No) {
      t.asked = Asked::Ahead;
      loader_->ask({i, std::nullopt, false});
    }
  }
}

void SdlRenderer::begin() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(target_, &w, &h) != 0 || w <= 0 || h <= 0) w = 800, h = 480;
  sx_ = float(w) / eng::Stage::kWidth;
  sy_ = float(h) / eng::Stage::kHeight;
  now_ = clock_();
  frameAt_ = now_;
  missed_ = false;
  clips_.clear();
  applyClip();
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
  SDL_RenderClear(target_);
  if (calls_) calls_->push_back({SdlCall::Clear});
}

void SdlRenderer::end() {
  ++frame_;
  letGo();
}

// Small art last drawn before the latest plan belongs to a screen left
// behind (the HUD under a final page, a room's pieces after a move): it goes
// as soon as a big picture would, not after the while that small art which
// comes and goes on one screen is kept.
uint64_t SdlRenderer::keepFor(const ImageTexture& t) const {
  return t.plan == generation_ ? keepMs(t.bytes) : kKeepBigMs;
}

// Whether it may go once undrawn long enough: not while expected, and art
// of one colour never.
bool SdlRenderer::mayGo(const ImageTexture& t) const {
  return t.tex && !t.expected && t.bytes > kOnePixelBytes;
}

// Art neither drawn lately nor expected, and text unseen for a while. What
// the last frame drew is the screen as it stands: it stays however long that
// frame is shown.
void SdlRenderer::letGo() {
  for (ImageTexture& t : images_) {
    if (mayGo(t) && t.lastDrawn < frameAt_ && now_ - t.lastDrawn > keepFor(t)) {
      freed_ += t.bytes;
      SDL_DestroyTexture(t.tex);
      t.tex = nullptr;
      t.bytes = 0;
    }
  }
  for (auto it = glows_.begin(); it != glows_.end();) {
    if (!it->second.asked && it->second.lastDrawn < frameAt_ &&
        now_ - it->second.lastDrawn > keepMs(it->second.bytes)) {
      freed_ += it->second.bytes;
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      it = glows_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    // Text is quick to make again, and a zooming map makes many sizes of it.
    if (it->second.lastUsed < frameAt_ && now_ - it->second.lastUsed > kKeepBigMs) {
      freed_ += it->second.bytes;
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
#if defined(__GLIBC__)
  // Small textures live among the heap's other blocks, where freeing them
  // leaves holes the process keeps: once enough is freed, hand them back.
  if (freed_ >= kTrimBytes || (idle_ && freed_ > 0)) {
    malloc_trim(0);
    freed_ = 0;
  }
#endif
}

int64_t SdlRenderer::letGoIdle() {
  now_ = clock_();
  // A still screen has time to spare: what it lets go goes back at once.
  idle_ = true;
  letGo();
  idle_ = false;
  uint64_t due = UINT64_MAX;
  auto at = [&](uint64_t lastDrawn, uint64_t keep) {
    if (lastDrawn < frameAt_) due = std::min(due, lastDrawn + keep);
  };
  for (const ImageTexture& t : images_)
    if (mayGo(t)) at(t.lastDrawn, keepFor(t));
  for (const auto& [k, g] : glows_)
    if (!g.asked) at(g.lastDrawn, keepMs(g.bytes));
  for (const auto& [k, t] : texts_) at(t.lastUsed, kKeepBigMs);
  if (due == UINT64_MAX) return -1;
  return due > now_ ? int64_t(due - now_) + 1 : 1;
}

SdlRenderer::Resident SdlRenderer::resident() const {
  Resident r;
  for (const ImageTexture& t : images_) {
    if (!t.tex) continue;
    ++r.images;
    r.bytes += t.bytes;
  }
  for (const auto& [k, g] : glows_) r.bytes += g.bytes;
  for (const auto& [k, t] : texts_) r.bytes += t.bytes;
  return r;
}

void SdlRenderer::upload(int index, SDL_Surface& pixels) {
  ImageTexture& t = images_[std::size_t(index)];
  SDL_Texture* tex = SDL_CreateTextureFromSurface(target_, &pixels);
  if (!tex) {
    art_.log().warn("art: cannot make a texture of \"" + art_.idOf(index) + "\": " + SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  t.tex = tex;
  t.bytes = bytesOf(pixels);
  ++made_;
}

void SdlRenderer::uploadGlow(const GlowKey& key, GlowPixels& g) {
  GlowTexture& out = glows_[key];
  out.asked = false;
  out.padX = float(g.padX) / ArtBank::kBakeScale;
  out.padY = float(g.padY) / ArtBank::kBakeScale;
  if (!g.pixels) return;
  out.tex = SDL_CreateTextureFromSurface(target_, g.pixels.get());
  if (!out.tex) return;
  out.bytes = bytesOf(*g.pixels);
  ++made_;
  SDL_SetTextureBlendMode(out.tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(out.tex, SDL_ScaleModeLinear);
}

void SdlRenderer::adopt(int index, ArtBank::Decoded decoded) {
  if (index < 0 || std::size_t(index) >= images_.size()) return;
  ImageTexture& t = images_[std::size_t(index)];
  art_.learn(index, decoded);
  if (t.tex || !decoded.pixels) return;
  t.opaque = decoded.opaque;
  t.lastDrawn = clock_();
  upload(index, *decoded.pixels);
}

void SdlRenderer::learnMasks() {
  if (!loader_) return;
  std::vector<int> unknown;
  for (int i = 0; i < int(art_.count()); ++i)
    if (!art_.knowsMask(i) && !art_.broken(i)) unknown.push_back(i);
  loader_->learnMasks(std::move(unknown));
}

bool SdlRenderer::takeDecoded() {
  if (!loader_) return false;
  bool arrived = false;
  for (ArtLoader::Done& d : loader_->take()) {
    const int i = d.job.image;
    ImageTexture& t = images_[std::size_t(i)];
    art_.learn(i, d.decoded);
    if (d.job.maskOnly) continue;
    if (d.job.glow) {
      const GlowKey key{i, *d.job.glow};
      auto it = glows_.find(key);
      if (it == glows_.end() || it->second.tex) continue;
      if (d.glow.pixels || !d.decoded.error.empty()) {
        uploadGlow(key, d.glow);
        arrived = true;
      }
      continue;
    }
    if (t.asked == Asked::No && !t.expected) continue;  // a plan since has dropped it
    t.asked = Asked::No;
    if (t.tex || !d.decoded.pixels) continue;
    // Art asked ahead but no longer expected nor drawn is not worth a texture.
    if (!t.expected && clock_() - t.lastDrawn > keepMs(bytesOf(*d.decoded.pixels))) continue;
    t.opaque = d.decoded.opaque;
    upload(i, *d.decoded.pixels);
    arrived = true;
  }
  return arrived && missed_;
}

SDL_Texture* SdlRenderer::imageTexture(int index) {
  ImageTexture& t = images_[std::size_t(index)];
  t.lastDrawn = now_;
  t.plan = generation_;
  if (t.tex) return t.tex;
  if (waitForArt_) {
    ArtBank::Decoded d = art_.decode(index);
    art_.learn(index, d);
    if (d.pixels) {
      t.opaque = d.opaque;
      upload(index, *d.pixels);
    }
    return t.tex;
  }
  missed_ = true;
  if (t.asked != Asked::Now) {
    t.asked = Asked::Now;
    loader_->ask({index, std::nullopt, true});
  }
  return nullptr;
}

const SdlRenderer::GlowTexture* SdlRenderer::glowTexture(int index, const eng::Glow& glow) {
  const GlowKey key{index, glow};
  auto it = glows_.find(key);
  if (it != glows_.end() && !it->second.asked) {
    it->second.lastDrawn = now_;
    return &it->second;
  }
  if (waitForArt_) {
    ArtBank::Decoded d = art_.decode(index);
    art_.learn(index, d);
    GlowPixels g = d.pixels ? makeGlow(*d.pixels, art_.width(index), art_.height(index), glow) : GlowPixels{};
    uploadGlow(key, g);
    GlowTexture& out = glows_[key];
    out.lastDrawn = now_;
    return &out;
  }
  missed_ = true;
  if (it == glows_.end()) {
    GlowTexture& pending = glows_[key];
    pending.asked = true;
    pending.lastDrawn = now_;
    loader_->ask({index, glow, true});
  }
  return nullptr;
}

bool SdlRenderer::covers(const std::string& id, const eng::Affine& m, float alpha) const {
  if (alpha * 255.0f < 254.5f || m.b != 0 || m.c != 0) return false;
  const int index = art_.indexOf(id);
  if (index < 0 || art_.broken(index)) return false;
  const ImageTexture& t = images_[std::size_t(index)];
  if (!t.tex || !t.opaque) return false;
  const eng::Rect r = m.mapRect({0, 0, float(art_.width(index)) / ArtBank::kBakeScale,
                                 float(art_.height(index)) / ArtBank::kBakeScale});
  return r.x <= 0 && r.y <= 0 && r.x + r.w >= eng::Stage::kWidth && r.y + r.h >= eng::Stage::kHeight;
}

// Hidden under a cover for now, it is kept as if drawn: the cover may lift
// any moment (a close-up shrinking back into the room).
void SdlRenderer::passOver(const std::string& id) {
  const int index = art_.indexOf(id);
  if (index < 0) return;
  ImageTexture& t = images_[std::size_t(index)];
  if (!t.tex) return;
  if (t.expected || t.plan == generation_) {
    t.lastDrawn = now_;
  } else if (t.bytes >= kBigBytes) {
    // A new plan came while it was hidden (the black of a move): the screen
    // it belongs to is being left, and its big pictures make room for the
    // next one's now rather than beside them.
    t.lastDrawn = 0;
  } else {
    // Small, and still on the screen under the cover; but of the plan before,
    // so once the cover lifts on the next screen (a move) it goes soon.
    t.lastDrawn = now_;
  }
}

bool SdlRenderer::shows(const eng::Rect& local, const eng::Affine& m) const {
  if (clippedAway_) return false;
  const eng::Rect r = m.mapRect(local);
  float l = r.x * sx_, t = r.y * sy_, rr = (r.x + r.w) * sx_, b = (r.y + r.h) * sy_;
  float cl = 0, ct = 0, cr = sx_ * eng::Stage::kWidth, cb = sy_ * eng::Stage::kHeight;
  if (!clips_.empty()) {
    const PixelRect& c = clips_.back();
    cl = float(c.x), ct = float(c.y), cr = float(c.x + c.w), cb = float(c.y + c.h);
  }
  return rr > cl && b > ct && l < cr && t < cb;
}

bool SdlRenderer::visiblePart(SDL_Texture* tex, const SDL_FRect& dst, SDL_Rect& part, SDL_FRect& to) const {
  float cl = 0, ct = 0, cr = sx_ * eng::Stage::kWidth, cb = sy_ * eng::Stage::kHeight;
  if (!clips_.empty()) {
    const PixelRect& c = clips_.back();
    cl = float(c.x), ct = float(c.y), cr = float(c.x + c.w), cb = float(c.y + c.h);
  }
  // Only worth it where much of the picture is outside.
  const float shownW = std::min(cr, dst.x + dst.w) - std::max(cl, dst.x);
  const float shownH = std::min(cb, dst.y + dst.h) - std::max(ct, dst.y);
  if (dst.w <= 0 || dst.h <= 0 || shownW * shownH > 0.5f * dst.w * dst.h) return false;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
  const float kx = float(tw) / dst.w, ky = float(th) / dst.h;  // texels per output pixel
  const int x0 = std::max(0, int(std::floor((std::max(cl, dst.x) - dst.x) * kx)) - 1);
  const int y0 = std::max(0, int(std::floor((std::max(ct, dst.y) - dst.y) * ky)) - 1);
  const int x1 = std::min(tw, int(std::ceil((std::min(cr, dst.x + dst.w) - dst.x) * kx)) + 1);
  const int y1 = std::min(th, int(std::ceil((std::min(cb, dst.y + dst.h) - dst.y) * ky)) + 1);
  if (x1 <= x0 || y1 <= y0) return false;
  part = {x0, y0, x1 - x0, y1 - y0};
  to = {dst.x + float(x0) / kx, dst.y + float(y0) / ky, float(x1 - x0) / kx, float(y1 - y0) / ky};
  return true;
}

bool SdlRenderer::oneToOne(SDL_Texture* tex, const SDL_Rect* part, const SDL_FRect& to) const {
  int w = 0, h = 0;
  if (part) {
    w = part->w, h = part->h;
  } else if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) {
    return false;
  }
  auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
  return near(to.w, float(w)) && near(to.h, float(h)) && near(to.x, std::round(to.x)) &&
         near(to.y, std::round(to.y));
}

void SdlRenderer::drawQuad(SDL_Texture* tex, const eng::Rect& local, const eng::Affine& m, float alpha,
                           bool opaque) {
  if (!tex || clippedAway_) return;
  const Uint8 a = Uint8(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
  if (a == 0) return;
  const eng::Vec2 corners[4] = {{local.x, local.y},
                                {local.x + local.w, local.y},
                                {local.x, local.y + local.h},
                                {local.x + local.w, local.y + local.h}};
  eng::Vec2 out[4];
  float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
  for (int i = 0; i < 4; ++i) {
    const eng::Vec2 p = m.apply(corners[i]);
    out[i] = {p.x * sx_, p.y * sy_};
    l = std::min(l, out[i].x);
    t = std::min(t, out[i].y);
    r = std::max(r, out[i].x);
    b = std::max(b, out[i].y);
  }
  // Solid art at full opacity covers what is below: no blending needed.
  const SDL_BlendMode blend = opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_SetTextureBlendMode(tex, blend);
  SdlCall* call = nullptr;
  if (calls_) {
    call = &calls_->emplace_back(SdlCall{SdlCall::Copy, tex, int(blend), a});
  }
  if (m.b == 0 && m.c == 0) {
    // Unturned art: a plain copy, which every SDL renderer clips correctly at
    // the edges (the software renderer's triangles do not).
    const SDL_FRect dst{l, t, r - l, b - t};
    const int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, a);
    if (flip == 0) {
      // A picture scaled up past the output (a map zooming in) is drawn from
      // the part of it that shows, a texel beyond it on each side so that
      // filtering sees the same neighbours: the same pixels, at a fraction of
      // the cost for renderers that scale the whole source.
      SDL_Rect part;
      SDL_FRect to;
      const bool inPart = visiblePart(tex, dst, part, to);
      // Art landing texel for pixel (stage art baked at the output's own
      // scale) is copied without filtering: the same pixels, and far cheaper
      // for renderers that filter every pixel (OpenGL without a GPU).
      const SDL_ScaleMode scale = oneToOne(tex, inPart ? &part : nullptr, inPart ? to : dst)
                                      ? SDL_ScaleModeNearest
                                      : SDL_ScaleModeLinear;
      SDL_ScaleMode was = SDL_ScaleModeLinear;
      if (SDL_GetTextureScaleMode(tex, &was) == 0 && was != scale) SDL_SetTextureScaleMode(tex, scale);
      if (call) call->nearest = scale == SDL_ScaleModeNearest;
      if (inPart) {
        SDL_RenderCopyF(target_, tex, &part, &to);
      } else {
        SDL_RenderCopyF(target_, tex, nullptr, &dst);  // the fast path of every renderer
      }
      if (call) {
        const SDL_FRect& d = inPart ? to : dst;
        call->part = inPart;
        if (inPart) std::copy_n(&part.x, 4, call->src);
        call->dst[0] = d.x, call->dst[1] = d.y, call->dst[2] = d.w, call->dst[3] = d.h;
      }
    } else {
      SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
      SDL_RenderCopyExF(target_, tex, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
      if (call) {
        call->flip = flip;
        call->dst[0] = dst.x, call->dst[1] = dst.y, call->dst[2] = dst.w, call->dst[3] = dst.h;
      }
    }
    SDL_SetTextureAlphaMod(tex, 255);
    return;
  }
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = {out[i].x, out[i].y};
    v[i].color = {255, 255, 255, a};
    v[i].tex_coord = {uv[i][0], uv[i][1]};
  }
  static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(target_, tex, v, 4, kIndices, 6);
  if (call) {
    call->kind = SdlCall::Geometry;
    for (int i = 0; i < 4; ++i) call->corners[i][0] = out[i].x, call->corners[i][1] = out[i].y;
  }
}

void SdlRenderer::drawImage(const std::string& id, const eng::Affine& toStage, float alpha,
                            const eng::Glow* glow) {
  if (clippedAway_ || alpha * 255.0f < 0.5f) return;
  const int index = art_.indexOf(id);
  if (index < 0 || art_.broken(index)) return;
  const float w = float(art_.width(index)) / ArtBank::kBakeScale;
  const float h = float(art_.height(index)) / ArtBank::kBakeScale;
  if (glow) {
    // The halo may show where the image does not; its reach is known once made.
    const float reach = std::max(glow->blurX, glow->blurY) * 2 + 2;
    if (shows({-reach, -reach, w + 2 * reach, h + 2 * reach}, toStage)) {
      if (const GlowTexture* g = glowTexture(index, *glow))
        drawQuad(g->tex, {-g->padX, -g->padY, w + 2 * g->padX, h + 2 * g->padY}, toStage, alpha);
    }
  }
  // What is clipped away or off the output is not even decoded.
  if (!shows({0, 0, w, h}, toStage)) return;
  SDL_Texture* tex = imageTexture(index);
  drawQuad(tex, {0, 0, w, h}, toStage, alpha, images_[std::size_t(index)].opaque);
}

void SdlRenderer::drawText(const std::string& text, const eng::TextStyle& style, const eng::Rect& box,
                           const eng::Affine& toStage, float alpha) {
  if (text.empty() || alpha <= 0 || style.size <= 0 || clippedAway_) return;
  // Text off the output or clipped away is not rasterised. Before it is, its
  // size is not known: a glyph is at most an em wide, and wrapped lines
  // stack within the box's width.
  {
    const float em = style.size, len = float(text.size());
    const float w = box.w > 0 ? box.w : len * em;
    const float lines = box.w > 0 ? 1 + len * em * 0.6f / box.w : 1;
    const float h = std::max(box.h, em * 1.5f) * lines;
    float x = box.x;
    if (style.align == eng::Align::Centre) x = box.x + (box.w - w) / 2;
    if (style.align == eng::Align::Right) x = box.x + box.w - w;
    if (!shows({x, box.y, w, h}, toStage)) return;
  }
  // Rasterise at the size the text really has on the output.
  const float det = std::fabs(toStage.a * toStage.d - toStage.b * toStage.c);
  const float scale = std::sqrt(det * sx_ * sy_);
  // Text that grows (a zooming map) snaps to a few sizes an octave, so it is
  // rasterised a handful of times rather than on every frame.
  const float want = style.size * scale;
  const int px =
      want <= 48 ? int(std::lround(want)) : int(std::lround(std::exp2(std::ceil(std::log2(want) * 4) / 4)));
  if (px < 1) return;
  const float k = float(px) / style.size;  // texture pixels per local unit
  const int wrap = box.w > 0 ? int(std::lround(box.w * k)) : 0;

  key_.clear();
  key_.append(text);
  key_.push_back('\x1f');
  appendNumber(key_, px);
  appendNumber(key_, style.color);
  appendNumber(key_, int(style.align));
  appendNumber(key_, style.bold * 2 + style.serif);
  appendNumber(key_, wrap);

  auto it = texts_.find(key_);
  if (it == texts_.end()) {
    TextTexture t;
    if (TTF_Font* font = fonts_.get(style.serif, style.bold, px)) {
      TTF_SetFontWrappedAlign(font, style.align == eng::Align::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                                    : style.align == eng::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_LEFT);
      const eng::Color c = eng::Color::rgb(style.color);
      SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {c.r, c.g, c.b, 255}, Uint32(wrap));
      if (s) {
        t.tex = SDL_CreateTextureFromSurface(target_, s);
        t.bytes = bytesOf(*s);
        ++made_;
        t.w = float(s->w) / k;
        t.h = float(s->h) / k;
        SDL_FreeSurface(s);
        if (t.tex) {
          SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
          SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
        }
      }
    }
    it = texts_.emplace(key_, t).first;
  }
  TextTexture& t = it->second;
  t.lastUsed = now_;
  float x = box.x;
  if (style.align == eng::Align::Centre) x = box.x + (box.w - t.w) / 2;
  if (style.align == eng::Align::Right) x = box.x + box.w - t.w;
  drawQuad(t.tex, {x, box.y, t.w, t.h}, toStage, alpha);
}

void SdlRenderer::pushClip(const eng::Rect& r) {
  const PixelRect p = nestedClip(r, sx_, sy_, clips_.empty() ? nullptr : &clips_.back());
  clips_.push_back(p);
  applyClip();
}

void SdlRenderer::popClip() {
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  clippedAway_ = !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
  if (clips_.empty() || clippedAway_) {
    SDL_RenderSetClipRect(target_, nullptr);
    if (calls_) calls_->push_back({SdlCall::Clip, nullptr, 0, 255, 0, false, false, {0, 0, -1, -1}});
    return;
  }
  const SDL_Rect r{clips_.back().x, clips_.back().y, clips_.back().w, clips_.back().h};
  SDL_RenderSetClipRect(target_, &r);
  if (calls_) calls_->push_back({SdlCall::Clip, nullptr, 0, 255, 0, false, false, {r.x, r.y, r.w, r.h}});
}

}  // namespace plat
