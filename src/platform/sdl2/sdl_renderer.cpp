#include "platform/sdl2/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "engine/stage.hpp"

namespace plat {

namespace {

constexpr uint64_t kTextKeepFrames = 120;  // text unseen this long is freed

void appendNumber(std::string& s, long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
  s.push_back('\x1f');
}

// One pass of a box blur of radius r along rows (step 1) or columns.
void boxBlur(std::vector<float>& a, std::vector<float>& tmp, int w, int h, int r, bool rows) {
  if (r <= 0) return;
  const int lines = rows ? h : w, len = rows ? w : h;
  const std::size_t step = rows ? 1 : std::size_t(w);
  const float inv = 1.0f / float(2 * r + 1);
  tmp.resize(std::size_t(len));
  for (int line = 0; line < lines; ++line) {
    float* p = a.data() + (rows ? std::size_t(line) * std::size_t(w) : std::size_t(line));
    for (int i = 0; i < len; ++i) tmp[std::size_t(i)] = p[std::size_t(i) * step];
    float sum = 0;
    for (int i = -r; i <= r; ++i)
      if (i >= 0 && i < len) sum += tmp[std::size_t(i)];
    for (int i = 0; i < len; ++i) {
      p[std::size_t(i) * step] = sum * inv;
      const int out = i - r, in = i + r + 1;
      if (out >= 0) sum -= tmp[std::size_t(out)];
      if (in < len) sum += tmp[std::size_t(in)];
    }
  }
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

SdlRenderer::SdlRenderer(SDL_Renderer* target, const ArtBank& art, FontSet& fonts)
    : target_(target), art_(art), fonts_(fonts) {
  images_.assign(art.count(), nullptr);
  imageFailed_.assign(art.count(), false);
  clips_.reserve(8);
  key_.reserve(256);
}

SdlRenderer::~SdlRenderer() {
  for (SDL_Texture* t : images_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [k, g] : glows_)
    if (g.tex) SDL_DestroyTexture(g.tex);
  for (auto& [k, t] : texts_)
    if (t.tex) SDL_DestroyTexture(t.tex);
}

void SdlRenderer::begin() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(target_, &w, &h) != 0 || w <= 0 || h <= 0) w = 800, h = 480;
  sx_ = float(w) / eng::Stage::kWidth;
  sy_ = float(h) / eng::Stage::kHeight;
  clips_.clear();
  applyClip();
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
  SDL_RenderClear(target_);
}

void SdlRenderer::end() {
  ++frame_;
  if (frame_ % 60 == 0) dropStaleText();
}

void SdlRenderer::dropStaleText() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextKeepFrames) {
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* SdlRenderer::imageTexture(int index) {
  const auto i = std::size_t(index);
  if (images_[i] || imageFailed_[i]) return images_[i];
  const ArtBank::Image& img = art_.image(index);
  if (!img.pixels) {
    imageFailed_[i] = true;  // already reported by the bank
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(target_, img.pixels);
  if (!t) {
    art_.log().warn("art: cannot make a texture of \"" + img.id + "\": " + SDL_GetError());
    imageFailed_[i] = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  images_[i] = t;
  return t;
}

const SdlRenderer::GlowTexture& SdlRenderer::glowTexture(int index, const eng::Glow& glow) {
  const GlowKey key{index, glow};
  auto it = glows_.find(key);
  if (it != glows_.end()) return it->second;

  GlowTexture out;
  const ArtBank::Image& img = art_.image(index);
  if (img.pixels) {
    // Blur in baked pixels: the halo is drawn with the image's own transform.
    const int rx = std::max(0, int(std::lround(glow.blurX * ArtBank::kBakeScale / 2)));
    const int ry = std::max(0, int(std::lround(glow.blurY * ArtBank::kBakeScale / 2)));
    const int passes = std::clamp(glow.quality, 1, 3);
    const int padX = passes * rx + 1, padY = passes * ry + 1;
    const int w = img.width + 2 * padX, h = img.height + 2 * padY;
    std::vector<float> a(std::size_t(w) * std::size_t(h), 0.0f), tmp;
    const auto* src = static_cast<const uint8_t*>(img.pixels->pixels);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        a[std::size_t(y + padY) * std::size_t(w) + std::size_t(x + padX)] =
            float(src[std::ptrdiff_t(y) * img.pixels->pitch + x * 4 + 3]) / 255.0f;
    for (int p = 0; p < passes; ++p) {
      boxBlur(a, tmp, w, h, rx, true);
      boxBlur(a, tmp, w, h, ry, false);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
      const eng::Color c = eng::Color::rgb(glow.color);
      const float opacity = std::clamp(glow.alpha, 0.0f, 1.0f);
      for (int y = 0; y < h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
          const float v = std::min(
              1.0f, a[std::size_t(y) * std::size_t(w) + std::size_t(x)] * std::max(0.0f, glow.strength));
          row[x * 4 + 0] = c.r;
          row[x * 4 + 1] = c.g;
          row[x * 4 + 2] = c.b;
          row[x * 4 + 3] = uint8_t(std::lround(v * opacity * 255.0f));
        }
      }
      out.tex = SDL_CreateTextureFromSurface(target_, s);
      SDL_FreeSurface(s);
      if (out.tex) {
        SDL_SetTextureBlendMode(out.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.tex, SDL_ScaleModeLinear);
      }
    }
    out.padX = float(padX) / ArtBank::kBakeScale;
    out.padY = float(padY) / ArtBank::kBakeScale;
  }
  return glows_.emplace(key, out).first->second;
}

void SdlRenderer::drawQuad(SDL_Texture* tex, const eng::Rect& local, const eng::Affine& m, float alpha) {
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
  // The output's size, as measured when the frame began.
  const float outW = sx_ * eng::Stage::kWidth, outH = sy_ * eng::Stage::kHeight;
  if (r <= 0 || b <= 0 || l >= outW || t >= outH) return;  // nothing of it shows

  if (m.b == 0 && m.c == 0) {
    // Unturned art: a plain copy, which every SDL renderer clips correctly at
    // the edges (the software renderer's triangles do not).
    const SDL_FRect dst{l, t, r - l, b - t};
    const int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, a);
    if (flip == 0) {
      SDL_RenderCopyF(target_, tex, nullptr, &dst);  // the fast path of every renderer
    } else {
      SDL_RenderCopyExF(target_, tex, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
    }
    SDL_SetTextureAlphaMod(tex, 255);
    return;
  }
  const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = {out[i].x, out[i].y};
    v[i].color = {255, 255, 255, a};
    v[i].tex_coord = {uv[i][0], uv[i][1]};
  }
  static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(target_, tex, v, 4, kIndices, 6);
}

void SdlRenderer::drawImage(const std::string& id, const eng::Affine& toStage, float alpha,
                            const eng::Glow* glow) {
  const int index = art_.indexOf(id);
  if (index < 0) return;
  const ArtBank::Image& img = art_.image(index);
  const float w = float(img.width) / ArtBank::kBakeScale, h = float(img.height) / ArtBank::kBakeScale;
  if (glow) {
    const GlowTexture& g = glowTexture(index, *glow);
    drawQuad(g.tex, {-g.padX, -g.padY, w + 2 * g.padX, h + 2 * g.padY}, toStage, alpha);
  }
  drawQuad(imageTexture(index), {0, 0, w, h}, toStage, alpha);
}

void SdlRenderer::drawText(const std::string& text, const eng::TextStyle& style, const eng::Rect& box,
                           const eng::Affine& toStage, float alpha) {
  if (text.empty() || alpha <= 0 || style.size <= 0 || clippedAway_) return;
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
  t.lastUsed = frame_;
  float x = box.x;
  if (style.align == eng::Align::Centre) x = box.x + (box.w - t.w) / 2;
  if (style.align == eng::Align::Right) x = box.x + box.w - t.w;
  drawQuad(t.tex, {x, box.y, t.w, t.h}, toStage, alpha);
}

void SdlRenderer::pushClip(const eng::Rect& r) {
  PixelRect p{int(std::floor(r.x * sx_)), int(std::floor(r.y * sy_)), 0, 0};
  int right = int(std::ceil((r.x + r.w) * sx_)), bottom = int(std::ceil((r.y + r.h) * sy_));
  if (!clips_.empty()) {
    const PixelRect& o = clips_.back();
    p.x = std::max(p.x, o.x);
    p.y = std::max(p.y, o.y);
    right = std::min(right, o.x + o.w);
    bottom = std::min(bottom, o.y + o.h);
  }
  p.w = std::max(0, right - p.x);
  p.h = std::max(0, bottom - p.y);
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
    return;
  }
  const SDL_Rect r{clips_.back().x, clips_.back().y, clips_.back().w, clips_.back().h};
  SDL_RenderSetClipRect(target_, &r);
}

}  // namespace plat
