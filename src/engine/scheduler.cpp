// Delayed calls, repeating timers and per-frame callbacks on the virtual
// clock. Callbacks may add or cancel timers (their own too): each runs from a
// copy, and the table is looked up again after every call.
#include "scheduler.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "clip.hpp"
#include "platform.hpp"

namespace eng {

namespace {
// A repeating timer faster than this would never let the clock move on.
constexpr double kShortestInterval = 1.0;
}  // namespace

TimerId Scheduler::add(Timer t) {
  const TimerId id = next_++;
  timers_.emplace(id, std::move(t));
  return id;
}

namespace {
// Ties a timer to its owner's lifetime through the owner's weak reference.
void tie(bool& tied, std::weak_ptr<const Clip>& weak, const Clip* owner, Log& log) {
  if (!owner) return;
  tied = true;
  weak = owner->weak_from_this();
  if (weak.expired())
    log.warn("timer: a timer was tied to clip '" + owner->name() +
             "' before anyone owned it; it will not fire");
}
}  // namespace

TimerId Scheduler::after(double ms, std::function<void()> fn, const Clip* owner) {
  Timer t;
  t.due = now_ + std::max(0.0, ms);
  t.fn = std::move(fn);
  tie(t.tied, t.owner, owner, log_);
  return add(std::move(t));
}

TimerId Scheduler::every(double ms, std::function<void()> fn, const Clip* owner) {
  Timer t;
  t.interval = std::max(kShortestInterval, ms);
  t.due = now_ + t.interval;
  t.fn = std::move(fn);
  tie(t.tied, t.owner, owner, log_);
  return add(std::move(t));
}

TimerId Scheduler::eachFrame(std::function<void()> fn, const Clip* owner) {
  Timer t;
  t.perFrame = true;
  t.fn = std::move(fn);
  tie(t.tied, t.owner, owner, log_);
  return add(std::move(t));
}

void Scheduler::cancel(TimerId id) {
  timers_.erase(id);
}

bool Scheduler::active(TimerId id) const {
  auto it = timers_.find(id);
  return it != timers_.end() && !ownerGone(it->second);
}

bool Scheduler::ownerGone(const Timer& t) const {
  if (!t.tied) return false;
  auto owner = t.owner.lock();
  return !owner || owner->discarded();
}

double Scheduler::nextDue() const {
  double due = std::numeric_limits<double>::infinity();
  for (const auto& [id, t] : timers_)
    if (!t.perFrame) due = std::min(due, t.due);
  return due;
}

bool Scheduler::hasFrameCallbacks() const {
  for (const auto& [id, t] : timers_)
    if (t.perFrame && !ownerGone(t)) return true;
  return false;
}

void Scheduler::setNow(double t) {
  now_ = std::max(now_, t);
}

void Scheduler::runUntil(double t) {
  for (;;) {
    // Earliest due first; equal times fire in the order they were made.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (!it->second.perFrame && it->second.due <= t &&
          (next == timers_.end() || it->second.due < next->second.due))
        next = it;
    if (next == timers_.end()) break;
    Timer& timer = next->second;
    now_ = std::max(now_, timer.due);
    if (ownerGone(timer)) {
      timers_.erase(next);
      continue;
    }
    std::function<void()> fn;
    if (timer.interval > 0) {
      timer.due += timer.interval;  // one call per elapsed interval, none lost
      fn = timer.fn;
    } else {
      fn = std::move(timer.fn);
      timers_.erase(next);
    }
    fn();
  }
  now_ = std::max(now_, t);
}

void Scheduler::runFrameCallbacks() {
  std::vector<TimerId> ids;
  for (const auto& [id, t] : timers_)
    if (t.perFrame) ids.push_back(id);
  for (const TimerId id : ids) {
    auto it = timers_.find(id);
    if (it == timers_.end()) continue;
    if (ownerGone(it->second)) {
      timers_.erase(it);
      continue;
    }
    auto fn = it->second.fn;
    fn();
  }
}

}  // namespace eng
