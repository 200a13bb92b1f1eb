// The declared layout of a clip class: its frames, labels, and the layers
// (art, text, tap areas and child clips) that exist on spans of its frames.
// This is data only; behaviour (frame actions, handlers) is attached in code
// through ClipLibrary. Layers are listed bottom to top: a later layer is drawn
// above an earlier one and is hit first.
#pragma once

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "geometry.hpp"

namespace eng {

constexpr int kLastFrame = INT_MAX;  // "to the clip's last frame"

// Where a layer stands relative to its parent clip's origin.
struct Place {
  float x = 0;
  float y = 0;
  float scaleX = 1;
  float scaleY = 1;
  float rotation = 0;  // degrees
  float alpha = 1;
};

// A keyframe of a timeline-animated layer. Between two keys the place is
// interpolated; ease > 0 eases out, ease < 0 eases in (-1..1, 0 linear).
struct Key {
  int frame = 1;
  Place at;
  float ease = 0;
};

enum class LayerKind { Image, Text, HitArea, Clip };

enum class Align { Left, Centre, Right };

struct TextStyle {
  float size = 18;  // stage pixels
  uint32_t color = 0x3A2A1A;
  Align align = Align::Left;
  bool bold = false;
  bool serif = false;  // DejaVu Serif (story, titles) instead of DejaVu Sans
};

struct Layer {
  LayerKind kind = LayerKind::Image;
  std::string name;  // instance name; empty for anonymous art
  int from = 1;      // first frame of the parent on which the layer exists
  int to = kLastFrame;
  Place at;
  std::vector<Key> keys;  // when not empty, drives `at` frame by frame
  bool visible = true;

  std::string image;     // Image: art id, e.g. "shell/title_bg"
  bool centred = false;  // Image: its centre, not its top-left corner, stands at `at`
  std::string cls;       // Clip: class name in the library
  Rect box;              // Text: the text box; HitArea: the tap rectangle (local)
  std::string text;      // Text: initial content
  TextStyle style;       // Text
};

struct ClipDef {
  std::string cls{};
  int frames = 1;
  std::vector<std::pair<std::string, int>> labels{};
  std::vector<Layer> layers{};
  bool hasScrollRect = false;  // clips of the class show only `scrollRect`
  Rect scrollRect{};
};

// Builders that keep layout tables short and readable.
inline Layer image(std::string id, float x, float y, int from = 1, int to = kLastFrame) {
  Layer l;
  l.kind = LayerKind::Image;
  l.image = std::move(id);
  l.at.x = x;
  l.at.y = y;
  l.from = from;
  l.to = to;
  return l;
}

inline Layer child(std::string name, std::string cls, float x, float y, int from = 1, int to = kLastFrame) {
  Layer l;
  l.kind = LayerKind::Clip;
  l.name = std::move(name);
  l.cls = std::move(cls);
  l.at.x = x;
  l.at.y = y;
  l.from = from;
  l.to = to;
  return l;
}

inline Layer text(std::string name, Rect box, TextStyle style, std::string initial = {}, int from = 1,
                  int to = kLastFrame) {
  Layer l;
  l.kind = LayerKind::Text;
  l.name = std::move(name);
  l.box = box;
  l.style = style;
  l.text = std::move(initial);
  l.from = from;
  l.to = to;
  return l;
}

inline Layer hitArea(std::string name, Rect box, int from = 1, int to = kLastFrame) {
  Layer l;
  l.kind = LayerKind::HitArea;
  l.name = std::move(name);
  l.box = box;
  l.from = from;
  l.to = to;
  return l;
}

// Adds keyframes to a layer: `keyed(image(...), {{1, {..}}, {30, {..}}})`.
inline Layer keyed(Layer l, std::vector<Key> keys) {
  l.keys = std::move(keys);
  if (!l.keys.empty()) l.at = l.keys.front().at;
  return l;
}

// An image whose centre stands at (x, y): for art that turns or grows in place.
inline Layer imageCentred(std::string id, float x, float y, int from = 1, int to = kLastFrame) {
  Layer l = image(std::move(id), x, y, from, to);
  l.centred = true;
  return l;
}

inline Layer hidden(Layer l) {
  l.visible = false;
  return l;
}

inline Layer placed(Layer l, Place at) {
  l.at = at;
  return l;
}

}  // namespace eng
