// Timers on the game's virtual clock: one-shot delayed calls, repeating
// timers and per-displayed-frame callbacks. Nothing here reads a real clock;
// the stage advances it. A timer tied to a clip never fires once the clip is
// discarded or gone.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace eng {

class Clip;
class Log;
using TimerId = uint64_t;  // 0 is never a valid id

class Scheduler {
 public:
  explicit Scheduler(Log& log) : log_(log) {}

  TimerId after(double ms, std::function<void()> fn, const Clip* owner = nullptr);
  TimerId every(double ms, std::function<void()> fn, const Clip* owner = nullptr);
  TimerId eachFrame(std::function<void()> fn, const Clip* owner = nullptr);
  void cancel(TimerId id);
  bool active(TimerId id) const;
  std::size_t count() const { return timers_.size(); }

  // --- driven by the stage ---
  double now() const { return now_; }
  // Time of the next due delayed call or repeating tick; infinity if none.
  double nextDue() const;
  bool hasFrameCallbacks() const;
  // Moves the clock forward to t without firing anything, so that tween
  // completions stepped at t see the right time.
  void setNow(double t);
  // Sets the clock to t and fires everything due by then, in time order.
  void runUntil(double t);
  void runFrameCallbacks();

 private:
  struct Timer {
    double due = 0;
    double interval = 0;  // > 0 repeats
    bool perFrame = false;
    bool tied = false;
    std::weak_ptr<const Clip> owner;
    std::function<void()> fn;
  };
  bool ownerGone(const Timer& t) const;
  TimerId add(Timer t);
  Log& log_;
  double now_ = 0;
  TimerId next_ = 1;
  std::map<TimerId, Timer> timers_;
};

}  // namespace eng
