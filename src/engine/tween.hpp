// Value tweens of clip properties on the virtual clock. A tween moves some
// properties of one clip to target values over a duration, optionally along a
// bezier path, and may run a completion action. Starting a tween of a property
// takes that property away from any running tween of the same clip; a tween
// left with no property ends silently (no completion).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Clip;
class Log;

enum class Prop { X, Y, ScaleX, ScaleY, Rotation, Alpha };
enum class Ease { Default, Linear, QuadOut, BackOut };

struct To {
  Prop prop;
  float value;
};

// Members carry `{}` so that designated or partial braces stay warning-free.
struct TweenSpec {
  std::vector<To> to{};
  // Bezier control points, in order; each sets only the properties it names.
  // A property with n control points follows one Bezier curve of degree n+1
  // over its start value, those points and its end value: it starts and ends
  // on the outer values and is pulled toward each control point without
  // passing through it (one point: a quadratic, two: a cubic, and so on).
  // The easing bends time along the curve, not the curve itself.
  std::vector<std::vector<To>> through{};
  Ease ease = Ease::Default;
  std::function<void()> onComplete{};
};

using TweenId = uint64_t;

float ease(Ease e, float t);  // t in [0,1]

class Tweener {
 public:
  explicit Tweener(Log& log) : log_(log) {}
  TweenId start(Clip& target, double seconds, TweenSpec spec, double now);
  void kill(TweenId id);
  void killTweensOf(const Clip& target);
  bool isTweening(const Clip& target) const;
  std::size_t count() const { return tweens_.size(); }
  // Moves every tween to time `now`; completions run after their final step.
  void update(double now);
  // Earliest time at which a running tween completes; infinity if none.
  double nextEnd() const;

 private:
  struct Track {
    Prop prop;
    std::vector<float> points;  // start, control points..., end
  };
  struct Running {
    TweenId id;
    std::weak_ptr<Clip> target;
    const Clip* raw;
    double start, duration;
    Ease ease;
    std::vector<Track> tracks;
    std::function<void()> onComplete;
  };
  Log& log_;
  std::vector<Running> tweens_;
  TweenId next_ = 1;
};

}  // namespace eng
