// Small value types shared by the display engine and the platform layer:
// points, rectangles, 2D affine transforms and colours. Stage units are the
// 800 x 480 logical pixels of the game; art is baked at twice that.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
  float x = 0;
  float y = 0;
};

struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
  // Union that treats an empty rectangle as "nothing".
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    float l = std::min(x, o.x), t = std::min(y, o.y);
    float r = std::max(x + w, o.x + o.w), b = std::max(y + h, o.y + o.h);
    return {l, t, r - l, b - t};
  }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Translation, then rotation (degrees, clockwise on screen), then scale,
  // applied to a local point: the usual display-object order.
  static Affine make(float x, float y, float scaleX, float scaleY, float rotationDeg) {
    const float r = rotationDeg * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
  }
  Affine operator*(const Affine& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  // Axis-aligned bounds of a transformed local rectangle.
  Rect mapRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.x, r.y}), apply({r.x + r.w, r.y}), apply({r.x, r.y + r.h}),
                 apply({r.x + r.w, r.y + r.h})};
    float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Vec2& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color rgb(uint32_t hex, uint8_t alpha = 255) {
    return {uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), alpha};
  }
};

// The glow filter: a soft coloured halo around the clip's art.
struct Glow {
  uint32_t color = 0xFFFFFF;
  float alpha = 1;
  float blurX = 5;
  float blurY = 5;
  float strength = 2;
  int quality = 2;  // 1 low, 2 medium, 3 high
  bool operator==(const Glow&) const = default;
};

}  // namespace eng
