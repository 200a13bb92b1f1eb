// The cat board on the hall's shelf. First the four cat figures found in the
// rooms are brought to it, each to its own plinth; once all four stand, the
// strip of four tiles above them has to be put in order by swapping
// neighbours. The board keeps nothing of its own between showings: the
// figures come back from their flags, and an unsolved strip starts again
// from its jumbled pictures every time it is shown.
#include "game/puzzles/cat_puzzle.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/stage.hpp"
#include "game/shell/ads.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {

using catboard::Figure;
using catboard::kClass;
using catboard::kFigures;

// The flag of each place, by place number.
const std::array<Flag, 4> kPlaceFlags = [] {
  std::array<Flag, 4> flags{};
  for (const Figure& f : kFigures) flags[std::size_t(f.place - 1)] = f.placed;
  return flags;
}();

constexpr int kTiles = 4;
constexpr double kSwapSeconds = 0.4;

std::string numbered(const char* stem, int n) {
  return stem + std::to_string(n);
}

class CatPuzzle : public eng::Clip {
 public:
  using Clip::Clip;

  static void define(eng::ClipLibrary& lib);

  // --- placing stage (frame 1) ---
  void shown();  // the frame-1 action
  void clickfun();
  void w1_fun1();
  void all_cat();

  // --- arrangement stage (frame 2, "a1") ---
  void arranged();  // the frame-2 action
  void MoveFun1();
  void fun1(int tapped);
  void endFun();
  void checkFun();

 private:
  struct Tile {
    int num = 0;
    float dx = 0, dy = 0;  // home position
    int fm = 0;            // picture when a swap began
  };

  eng::Clip* place(int n) const { return child(numbered("c", n)); }
  eng::Clip* tile(int n) const { return child(numbered("m", n)); }
  Tile& info(int n) { return tiles_[std::size_t(n - 1)]; }
  bool neighbours(int a, int b) const;

  // Picture of each tile at the start, by tile number (a picture is a frame).
  std::array<int, kTiles> frmArr{};
  std::array<std::vector<int>, kTiles> nextArr{};
  int temp = 0;        // first pick, 0 for none
  int secondclip = 0;  // second pick, 0 for none
  int clip = 0;        // the tile tapped last
  int correctCount = 0;
  eng::Glow glow;
  std::array<Tile, kTiles> tiles_{};
};

// --- placing ---------------------------------------------------------------------

void CatPuzzle::shown() {
  stop();
  const MyVar& v = myVar(*this);
  if (v.*catboard::kArranged) {
    gotoAndStop("s2");
  } else if (v.*catboard::kAllPlaced) {
    gotoAndStop("a1");
  } else {
    clickfun();
  }
  for (int n = 1; n <= kTiles; ++n) {
    if (eng::Clip* c = place(n); c != nullptr && v.*kPlaceFlags[std::size_t(n - 1)]) c->gotoAndStop(2);
  }
}

void CatPuzzle::clickfun() {
  eng::Clip* area = child("w1");
  if (area == nullptr) return;
  area->handCursor = true;
  std::weak_ptr<eng::Clip> weak = self();
  area->on(eng::Pointer::Click, "w1_fun1", [weak](eng::PointerEvent&) {
    if (auto p = weak.lock()) static_cast<CatPuzzle&>(*p).w1_fun1();
  });
}

void CatPuzzle::w1_fun1() {
  Ads& root = ads(*this);
  const int selected = root.kid("called3").currentFrame();
  for (const Figure& f : kFigures) {
    if (selected != itemId(f.item)) continue;
    root.playSound("fix");
    root.prev();
    root.myVar.*f.placed = true;
    root.coomonremo();
    if (eng::Clip* c = place(f.place)) c->gotoAndStop(2);
    all_cat();
    return;
  }
}

void CatPuzzle::all_cat() {
  MyVar& v = myVar(*this);
  for (const Figure& f : kFigures)
    if (!(v.*f.placed)) return;
  v.*catboard::kAllPlaced = true;
  gotoAndStop(2);
}

// --- arranging ---------------------------------------------------------------------

void CatPuzzle::arranged() {
  stop();
  frmArr = {2, 4, 1, 3};
  nextArr = {{{2}, {1, 3}, {2, 4}, {3}}};
  temp = secondclip = clip = 0;
  correctCount = 0;
  glow = eng::Glow{.color = 0xFFFF00, .alpha = 1, .blurX = 4, .blurY = 4, .strength = 3, .quality = 2};
  if (myVar(*this).*catboard::kArranged) {
    gotoAndStop("s2");
    return;
  }
  MoveFun1();
}

void CatPuzzle::MoveFun1() {
  std::weak_ptr<eng::Clip> weak = self();
  for (int n = 1; n <= kTiles; ++n) {
    eng::Clip* t = tile(n);
    if (t == nullptr) continue;
    t->gotoAndStop(frmArr[std::size_t(n - 1)]);
    info(n) = Tile{n, t->x, t->y, 0};
    t->handCursor = true;
    t->on(eng::Pointer::Click, "fun1", [weak, n](eng::PointerEvent&) {
      if (auto p = weak.lock()) static_cast<CatPuzzle&>(*p).fun1(n);
    });
  }
}

bool CatPuzzle::neighbours(int a, int b) const {
  const std::vector<int>& next = nextArr[std::size_t(a - 1)];
  return std::find(next.begin(), next.end(), b) != next.end();
}

void CatPuzzle::fun1(int tapped) {
  clip = tapped;
  eng::Clip* picked = tile(tapped);
  if (picked == nullptr) return;
  if (temp == 0) {
    temp = tapped;
    picked->glow = glow;
    return;
  }
  // The first pick stays picked until one of its neighbours is tapped.
  if (secondclip != 0 || !neighbours(temp, tapped)) return;
  eng::Clip* first = tile(temp);
  if (first == nullptr) return;
  secondclip = tapped;
  picked->glow = glow;
  info(temp).fm = first->currentFrame();
  info(secondclip).fm = picked->currentFrame();
  ads(*this).DisabledFunc();
  std::weak_ptr<eng::Clip> weak = self();
  auto ended = [weak] {
    if (auto p = weak.lock()) static_cast<CatPuzzle&>(*p).endFun();
  };
  eng::TweenSpec toSecond{.to = {{eng::Prop::X, picked->x}, {eng::Prop::Y, picked->y}}, .onComplete = ended};
  eng::TweenSpec toFirst{.to = {{eng::Prop::X, first->x}, {eng::Prop::Y, first->y}}, .onComplete = ended};
  stage().tween(*first, kSwapSeconds, std::move(toSecond));
  stage().tween(*picked, kSwapSeconds, std::move(toFirst));
}

void CatPuzzle::endFun() {
  if (++correctCount < 2) return;
  // The tiles go home and trade pictures: the eye sees the pictures swap.
  const int a = temp, b = secondclip;
  const int pictureA = info(a).fm, pictureB = info(b).fm;
  auto goHome = [this](int n, int picture) {
    eng::Clip* t = tile(n);
    if (t == nullptr) return;
    t->x = info(n).dx;
    t->y = info(n).dy;
    t->glow.reset();
    t->gotoAndStop(picture);
    t->scaleX = t->scaleY = 1;
  };
  goHome(a, pictureB);
  goHome(b, pictureA);
  temp = secondclip = 0;
  correctCount = 0;
  ads(*this).EnabledFunc();
  checkFun();
}

void CatPuzzle::checkFun() {
  for (int n = 1; n <= kTiles; ++n) {
    eng::Clip* t = tile(n);
    if (t == nullptr || t->currentFrame() != n) return;
  }
  myVar(*this).*catboard::kArranged = true;
  for (int n = 1; n <= kTiles; ++n) {
    eng::Clip* t = tile(n);
    t->off(eng::Pointer::Click, "fun1");
    t->handCursor = false;
  }
  gotoAndPlay("s1");
}

void CatPuzzle::define(eng::ClipLibrary& lib) {
  lib.factory(kClass,
              [](eng::Stage& s, const eng::ClipDef* def) { return std::make_shared<CatPuzzle>(s, def); });
  lib.action(kClass, 1, [](eng::Clip& c) { static_cast<CatPuzzle&>(c).shown(); });
  lib.action(kClass, 2, [](eng::Clip& c) { static_cast<CatPuzzle&>(c).arranged(); });
  // The solved animation: locked from "s1" to its last frame but one, then
  // at rest on "s2".
  const eng::ClipDef* def = lib.find(kClass);
  if (def == nullptr) {
    lib.log().warn("game: the hall has no cat board layout");
    return;
  }
  const int last = def->frames;
  lib.action(kClass, "s1", [](eng::Clip& c) { ads(c).DisabledFunc(); });
  lib.action(kClass, last - 1, [](eng::Clip& c) { ads(c).EnabledFunc(); });
  lib.action(kClass, last, [](eng::Clip& c) { c.stop(); });
}

}  // namespace

void defineCatPuzzleBehaviour(eng::ClipLibrary& lib) {
  CatPuzzle::define(lib);
  // The board as it stands on the shelf: built from the flags alone.
  for (int n = 1; n <= 4; ++n) lib.action(numbered("CatBoardFigure", n), 1, [](eng::Clip& c) { c.stop(); });
  lib.action("CatBoardPicture", 1, [](eng::Clip& c) { c.stop(); });
  lib.action("CatBoardLook", 1, [](eng::Clip& c) {
    c.stop();
    const MyVar& v = myVar(c);
    for (int n = 1; n <= kTiles; ++n) {
      if (eng::Clip* f = c.child(numbered("f", n)))
        f->gotoAndStop(v.*kPlaceFlags[std::size_t(n - 1)] ? 2 : 1);
    }
    if (eng::Clip* pic = c.child("pic")) pic->gotoAndStop(v.cats_arranged ? 2 : 1);
  });
}

}  // namespace game
