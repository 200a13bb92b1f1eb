// Value tweens on the virtual clock: eased progress, straight or bezier
// paths per property, the overwrite rule and completion actions.
#include "tween.hpp"

#include <algorithm>
#include <limits>

#include "clip.hpp"
#include "platform.hpp"

namespace eng {

namespace {

float& slot(Clip& c, Prop p) {
  switch (p) {
    case Prop::X:
      return c.x;
    case Prop::Y:
      return c.y;
    case Prop::ScaleX:
      return c.scaleX;
    case Prop::ScaleY:
      return c.scaleY;
    case Prop::Rotation:
      return c.rotation;
    case Prop::Alpha:
      return c.alpha;
  }
  return c.x;
}

// One Bezier curve of degree n over all the points (de Casteljau: repeated
// linear blends, steady for any n). It starts and ends on the outer points
// and bends toward the inner ones without passing through them.
float bezier(const std::vector<float>& pts, float t) {
  if (pts.size() == 1) return pts[0];
  if (pts.size() == 2) return pts[0] + (pts[1] - pts[0]) * t;  // straight: the common case
  std::vector<float> p = pts;
  for (std::size_t n = pts.size() - 1; n > 0; --n)
    for (std::size_t i = 0; i < n; ++i) p[i] += (p[i + 1] - p[i]) * t;
  return p[0];
}

bool gone(const std::weak_ptr<Clip>& w) {
  auto c = w.lock();
  return !c || c->discarded();
}

}  // namespace

float ease(Ease e, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::Default:
    case Ease::QuadOut:
      return t * (2 - t);
    case Ease::BackOut: {
      constexpr float s = 1.70158f;
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
  }
  return t;
}

TweenId Tweener::start(Clip& target, double seconds, TweenSpec job, double now) {
  std::weak_ptr<Clip> weak = target.weak_from_this();
  if (weak.expired()) {
    log_.warn("tween: a tween of clip '" + target.name() + "' that nobody owns was ignored");
    return 0;
  }
  // Properties named here leave the tweens that were moving them.
  // A tween left with nothing to move ends without completing; one that never
  // moved anything (a bare delay) is left alone.
  std::erase_if(tweens_, [&](Running& r) {
    if (r.raw != &target || r.target.expired() || r.tracks.empty()) return false;
    std::erase_if(r.tracks, [&](const Track& tr) {
      return std::any_of(job.to.begin(), job.to.end(), [&](const To& to) { return to.prop == tr.prop; });
    });
    return r.tracks.empty();
  });

  Running r;
  r.id = next_++;
  r.target = std::move(weak);
  r.raw = &target;
  r.start = now;
  r.duration = std::max(0.0, seconds) * 1000.0;
  r.ease = job.ease;
  r.onComplete = std::move(job.onComplete);
  for (const To& to : job.to) {
    auto same =
        std::find_if(r.tracks.begin(), r.tracks.end(), [&](const Track& t) { return t.prop == to.prop; });
    if (same != r.tracks.end()) r.tracks.erase(same);  // the later value wins
    Track t{to.prop, {slot(target, to.prop)}};
    for (const auto& point : job.through)
      for (const To& via : point)
        if (via.prop == to.prop) t.points.push_back(via.value);
    t.points.push_back(to.value);
    r.tracks.push_back(std::move(t));
  }
  tweens_.push_back(std::move(r));
  return tweens_.back().id;
}

void Tweener::kill(TweenId id) {
  std::erase_if(tweens_, [&](const Running& r) { return r.id == id; });
}

void Tweener::killTweensOf(const Clip& target) {
  std::erase_if(tweens_, [&](const Running& r) { return r.raw == &target; });
}

bool Tweener::isTweening(const Clip& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Running& r) { return r.raw == &target && !gone(r.target); });
}

void Tweener::update(double now) {
  // Completions may start or kill tweens: walk the ids as they were and look
  // each one up again.
  std::vector<TweenId> ids;
  ids.reserve(tweens_.size());
  for (const Running& r : tweens_) ids.push_back(r.id);
  for (const TweenId id : ids) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const Running& r) { return r.id == id; });
    if (it == tweens_.end()) continue;
    auto target = it->target.lock();
    if (!target || target->discarded()) {
      tweens_.erase(it);
      continue;
    }
    // Same sum as nextEnd(), so a tween due now always ends now.
    const bool done = now >= it->start + it->duration;
    const float p = done ? 1.0f : float((now - it->start) / it->duration);
    const float e = ease(it->ease, p);
    for (const Track& t : it->tracks) slot(*target, t.prop) = done ? t.points.back() : bezier(t.points, e);
    if (!done) continue;
    auto complete = std::move(it->onComplete);
    tweens_.erase(it);
    if (complete) complete();
  }
}

double Tweener::nextEnd() const {
  double end = std::numeric_limits<double>::infinity();
  for (const Running& r : tweens_) end = std::min(end, r.start + r.duration);
  return end;
}

}  // namespace eng
