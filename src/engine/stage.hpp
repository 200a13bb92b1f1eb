// The stage: the root of the scene, the one virtual clock that drives
// timelines (30 frames a second), tweens and timers, and the pointer input
// that reaches clips through hit-testing. The desktop loop feeds it real
// elapsed time; tests feed it virtual time. Everything runs on one thread.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "clip.hpp"
#include "clip_library.hpp"
#include "geometry.hpp"
#include "image_bank.hpp"
#include "platform.hpp"
#include "renderer.hpp"
#include "scheduler.hpp"
#include "tween.hpp"

namespace eng {

class Stage {
 public:
  static constexpr float kWidth = 800;
  static constexpr float kHeight = 480;
  static constexpr int kFps = 30;

  // Trouble the engine gets past (an unknown label or class) goes to `log`.
  Stage(const ClipLibrary& library, const ImageBank& images, Log& log, uint32_t seed = 1);
  ~Stage();

  // Builds a clip of a library class and enters its frame 1. Unattached; it
  // reaches the root game object through root(). nullptr for an unknown class.
  std::shared_ptr<Clip> create(std::string_view cls);
  // Makes `root` the root game object and starts it.
  void setRoot(std::shared_ptr<Clip> root);
  Clip* root() const { return root_.get(); }
  const ClipLibrary& library() const { return library_; }
  const ImageBank& images() const { return images_; }
  Log& log() const { return log_; }

  // --- time ---
  void advance(double ms);
  double now() const { return timers_.now(); }
  uint64_t framesShown() const { return frames_; }
  Scheduler& timers() { return timers_; }
  Tweener& tweens() { return tweens_; }
  TweenId tween(Clip& target, double seconds, TweenSpec spec);
  // The stage time at which something may next change by itself (a tween
  // moves, a timer fires, a playing timeline or a per-frame callback gets its
  // next frame): now() while a tween runs, infinity when only input can
  // change anything. A loop may sleep until then.
  double nextChangeAt() const;

  // --- input, in stage coordinates ---
  void pointerDown(Vec2 p);
  void pointerUp(Vec2 p);
  // The clip that a tap at p would reach, honouring visibility, input
  // transparency and the input lock; nullptr when nothing takes it.
  Clip* hitTest(Vec2 p) const;
  // Whether the art under p belongs to c (ignores input settings).
  bool hitsShape(const Clip& c, Vec2 p) const;
  bool pointerIsDown() const { return pointerDown_; }

  // --- drawing ---
  // One frame. What a solid picture over the whole output hides (a close-up,
  // the black of a move) is passed over, not drawn (Renderer::covers).
  void render(Renderer& r) const;
  // The screens the game may show next, as frames of the root's timeline.
  // Their first look is handed to every renderer to prepare (see
  // Renderer::prepare): the art on the stage as the layouts place it, on
  // frame 1 of every clip, visible and not clear, of the root's layers on
  // those frames that the current frame does not already show. Frame
  // actions may change that look at once; the layout's is a good guess.
  // Called again, it replaces the list.
  void expectFrames(const std::vector<int>& rootFrames);
  const std::vector<std::string>& expectedArt() const { return expected_; }
  // A digest of everything render would hand over now (each image, text and
  // clip rectangle with its transform, alpha and glow): equal digests draw
  // the same picture, so a loop need not present a frame again.
  uint64_t pictureStamp() const;

  // Uniform in [0, 1), from the seeded source.
  float random01();

 private:
  void tickFrame();
  Clip* hitIn(Clip& c, Vec2 p) const;
  bool leafHit(const Clip& leaf, Vec2 p) const;
  void bubble(Clip* from, Pointer type, Vec2 p);
  void walk(Renderer& r) const;  // one frame: begin, every leaf, end
  void draw(const Clip& c, const Affine& m, float alpha, const Glow* glow, Renderer& r) const;
  void addFirstLook(const Layer& l, const Affine& parent, std::vector<const ClipDef*>& path);

  const ClipLibrary& library_;
  const ImageBank& images_;
  Log& log_;
  std::shared_ptr<Clip> root_;
  Scheduler timers_;
  Tweener tweens_;
  std::mt19937 rng_;
  uint64_t frames_ = 0;
  std::vector<std::string> expected_;
  uint64_t expectedGeneration_ = 0;
  double nextFrameAt_ = 1000.0 / kFps;
  std::weak_ptr<Clip> pressedWeak_;
  bool pointerDown_ = false;
};

}  // namespace eng
