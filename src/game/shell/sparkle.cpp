/*
 * Spawns short-lived star clips whose frame comes from the stage's random source, and leaves it to
 * a tween to drift, fade and finally remove them.
 */
#include "game/shell/sparkle.hpp"

#include <algorithm>
#include <memory>

#include "engine/stage.hpp"
#include "engine/tween.hpp"

namespace game {

float getRandom(eng::Stage& stage, float a, float b) {
  return a + stage.random01() * (b - a);
}

void sparkle(eng::Clip& top, const char* cls, eng::Vec2 at, float scale, double seconds, float alpha,
             eng::Vec2 drift) {
  eng::Stage& stage = top.stage();
  std::shared_ptr<eng::Clip> star = stage.create(cls);
  if (!star) return;
  const int frames = star->totalFrames();
  // With 4 frames a draw of 0.6 gives 1 + 2, frame 3; max avoids a modulo by zero.
  star->gotoAndStop(1 + int(stage.random01() * float(frames)) % std::max(frames, 1));
  star->x = at.x;
  star->y = at.y;
  star->scaleX = star->scaleY = scale;
  star->setInputTransparent(true);
  top.addChild(star);
  std::weak_ptr<eng::Clip> weakStar = star;
  std::weak_ptr<eng::Clip> weakTop = top.self();
  eng::TweenSpec fade;
  fade.to = {{eng::Prop::Alpha, alpha}, {eng::Prop::X, at.x + drift.x}, {eng::Prop::Y, at.y + drift.y}};
  // Weak pointers, so a pending fade keeps neither clip alive.
  fade.onComplete = [weakTop, weakStar] {
    auto s = weakStar.lock();
    auto t = weakTop.lock();
    if (s && t) t->removeChild(*s);
  };
  stage.tween(*star, seconds, fade);
}

}  // namespace game
