// Stand-ins for the platform in engine tests: a bank of plain rectangles
// (one with a see-through hole), a renderer that writes down each call and a
// log that keeps the engine's diagnostics.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image_bank.hpp"
#include "engine/platform.hpp"
#include "engine/renderer.hpp"

namespace enginetest {

class RecordingLog : public eng::Log {
 public:
  void warn(std::string_view line) override { lines.emplace_back(line); }
  bool mentions(std::string_view what) const {
    for (const auto& l : lines)
      if (l.find(what) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

// "box" 100x50 solid; "ring" 100x100 with a transparent 40x40 hole in the
// middle (30..70 on both axes); "dot" 10x10.
class RectImages : public eng::ImageBank {
 public:
  eng::Vec2 size(const std::string& id) const override {
    auto it = sizes_.find(id);
    return it == sizes_.end() ? eng::Vec2{} : it->second;
  }
  bool opaqueAt(const std::string& id, float x, float y) const override {
    const eng::Vec2 s = size(id);
    if (x < 0 || y < 0 || x >= s.x || y >= s.y) return false;
    if (id == "ring") return !(x >= 30 && x < 70 && y >= 30 && y < 70);
    return true;
  }

 private:
  std::map<std::string, eng::Vec2> sizes_{{"box", {100, 50}}, {"ring", {100, 100}}, {"dot", {10, 10}}};
};

struct DrawCall {
  std::string what;  // image id, text, or "push"/"pop"
  eng::Affine toStage;
  float alpha = 1;
  bool glowing = false;
  eng::Glow glow;
  eng::Rect rect;
};

class RecordingRenderer : public eng::Renderer {
 public:
  void prepare(uint64_t generation, const std::vector<std::string>& ids) override {
    prepared = ids;
    preparedGeneration = generation;
  }
  void begin() override {
    calls.clear();
    ++begins;
  }
  void drawImage(const std::string& id, const eng::Affine& m, float alpha, const eng::Glow* glow) override {
    calls.push_back({id, m, alpha, glow != nullptr, glow ? *glow : eng::Glow{}, {}});
  }
  void drawText(const std::string& text, const eng::TextStyle&, const eng::Rect& box, const eng::Affine& m,
                float alpha) override {
    calls.push_back({text, m, alpha, false, {}, box});
  }
  void pushClip(const eng::Rect& r) override { calls.push_back({"push", {}, 1, false, {}, r}); }
  void popClip() override { calls.push_back({"pop", {}, 1, false, {}, {}}); }
  void end() override { ++ends; }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.what);
    return out;
  }
  const DrawCall* find(const std::string& what) const {
    for (const auto& c : calls)
      if (c.what == what) return &c;
    return nullptr;
  }
  std::vector<DrawCall> calls;
  std::vector<std::string> prepared;
  uint64_t preparedGeneration = 0;
  int begins = 0;
  int ends = 0;
};

}  // namespace enginetest
