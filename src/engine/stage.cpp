// The stage's clock: one virtual time line on which tweens, timers and the
// 30 frames a second of every playing timeline happen in order.
#include "stage.hpp"

#include <algorithm>
#include <string>

namespace eng {

Stage::Stage(const ClipLibrary& library, const ImageBank& images, Log& log, uint32_t seed)
    : library_(library), images_(images), log_(log), timers_(log), tweens_(log), rng_(seed) {}

Stage::~Stage() = default;

std::shared_ptr<Clip> Stage::create(std::string_view cls) {
  auto c = library_.construct(*this, cls);
  if (!c) {
    log_.warn("clip: no clip class '" + std::string(cls) + "' in the library");
    return nullptr;
  }
  c->start();
  return c;
}

void Stage::setRoot(std::shared_ptr<Clip> root) {
  root_ = std::move(root);
  if (root_) root_->start();
}

TweenId Stage::tween(Clip& target, double seconds, TweenSpec job) {
  return tweens_.start(target, seconds, std::move(job), now());
}

void Stage::advance(double ms) {
  if (!(ms > 0)) return;  // also refuses NaN
  const double end = now() + ms;
  // Step from one event to the next. Every instant first moves the tweens,
  // then fires the timers due, then shows a frame if one falls on it.
  for (;;) {
    const double t = std::max(now(), std::min({end, nextFrameAt_, timers_.nextDue(), tweens_.nextEnd()}));
    timers_.setNow(t);
    tweens_.update(t);
    timers_.runUntil(t);
    if (nextFrameAt_ <= t) {
      tickFrame();
      timers_.runFrameCallbacks();
    }
    if (t >= end) break;
  }
}

double Stage::nextChangeAt() const {
  if (tweens_.count() > 0) return now();
  double next = timers_.nextDue();
  if (next <= nextFrameAt_) return next;
  if (timers_.hasFrameCallbacks()) return nextFrameAt_;
  // A tick moves only clips that play through more than one frame (or have
  // yet to enter their first).
  std::vector<const Clip*> todo;
  if (root_) todo.push_back(root_.get());
  while (!todo.empty()) {
    const Clip* c = todo.back();
    todo.pop_back();
    if (c->playing_ && (c->totalFrames() > 1 || c->frame_ == 0)) return nextFrameAt_;
    for (const auto& k : c->children_)
      if (!k->isLeaf()) todo.push_back(k.get());
  }
  return next;
}

void Stage::tickFrame() {
  ++frames_;
  // From the frame count, not by adding 1000/30 up: no drift over long runs.
  nextFrameAt_ = double(frames_ + 1) * 1000.0 / kFps;
  if (!root_) return;

  // Who plays is decided before anyone moves: clips made during this pass
  // have just entered frame 1 and wait for the next tick. Children move
  // before their parent (bottom to top), as when a clip is created, so a
  // parent's frame action sees its children already on their new frames.
  // Walked parent first with the children pushed bottom to top, then reversed.
  std::vector<std::shared_ptr<Clip>> playing;
  std::vector<Clip*> todo{root_.get()};
  while (!todo.empty()) {
    Clip* c = todo.back();
    todo.pop_back();
    if (c->playing_ && (c->totalFrames() > 1 || c->frame_ == 0)) playing.push_back(c->self());
    for (const auto& k : c->children_)
      if (!k->isLeaf()) todo.push_back(k.get());
  }
  std::reverse(playing.begin(), playing.end());
  for (const auto& c : playing) {
    if (c->discarded_ || !c->playing_) continue;
    // A clip sent to a frame earlier in this pass (by a goto in some frame
    // action) shows that frame for this tick; moving it on would skip it.
    if (c->enteredOnTick_ == frames_) continue;
    const Clip* top = c.get();
    while (top->parent_) top = top->parent_;
    if (top != root_.get()) continue;  // taken off the stage meanwhile
    c->advanceFrame();
  }
}

float Stage::random01() {
  // 24 random bits: exactly representable, never 1.
  return float(rng_() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace eng
