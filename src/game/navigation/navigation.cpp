// Moving between the four rooms with the side arrows behind the navigation
// fade, and the map intro that plays on the first room visit of a game.
#include "game/navigation/navigation.hpp"

#include <array>
#include <string>

#include "engine/stage.hpp"
#include "game/shell/ads.hpp"
#include "game/shop/shop.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {

struct RoomArrows {
  const char* label;
  bool wireRight;     // wired again on every entry (Left always is)
  const char* right;  // target of the Right arrow, nullptr: no move
  const char* left;
};

// The rooms form a chain main, f1, f2, f3: Left goes one room on, Right one
// room back; in the last room both lead back.
constexpr std::array<RoomArrows, 4> kRooms{{
    {"main", false, nullptr, "f1"},
    {"f1", true, "main", "f2"},
    {"f2", true, "f1", "f3"},
    {"f3", false, "f2", "f2"},
}};

const RoomArrows* roomFor(const std::string& label) {
  for (const RoomArrows& r : kRooms) {
    if (label == r.label) return &r;
  }
  return nullptr;
}

constexpr double kBlackMs = 200;
constexpr float kDisabledAlpha = 0.4f;
constexpr double kFadeSeconds = 0.2;

}  // namespace

void Navigation::wireArrows(int frame) {
  const RoomArrows& room = kRooms[std::size_t(frame - 4)];
  if (room.wireRight) {
    kid("Right_btn").on(eng::Pointer::Press, "Right_btnFun", [this](eng::PointerEvent& e) {
      Right_btnFun(e);
    });
  }
  kid("Left_btn").on(eng::Pointer::Press, "Left_btnFun", [this](eng::PointerEvent& e) { Left_btnFun(e); });
  for (const char* name : {"Right_btn", "Left_btn"}) kid(name).handCursor = true;
  // An arrow that leads nowhere looks it, though its press still clicks.
  kid("Right_btn").alpha = room.right ? 1 : kDisabledAlpha;
}

void Navigation::Right_btnFun(eng::PointerEvent&) {
  move(false);
}
void Navigation::Left_btnFun(eng::PointerEvent&) {
  move(true);
}
void Navigation::Down_btnFun(eng::PointerEvent&) {}

void Navigation::disarm() {
  for (const char* arrow : {"Right_btn", "Left_btn", "Down_btn"}) {
    kid(arrow).off(eng::Pointer::Press, std::string(arrow) + "Fun");
  }
}

void Navigation::move(bool left) {
  root_.inventory.prev();
  root_.playSound("Button");
  const RoomArrows* room = roomFor(root_.currentLabel());
  const char* target = room ? (left ? room->left : room->right) : nullptr;
  if (target == nullptr) return;
  DisabledFunc();
  eng::Clip& fade = kid("BlackTween1");
  fade.alpha = 1;
  fade.visible = true;
  // The next room's art is made behind the black, so it shows whole.
  stage().expectFrames({root_.frameOf(target)});
  std::string to = target;
  stage().timers().after(
      kBlackMs,
      [this, to] {
        TweenOut();
        closeViewsForMove();
        setClueBookAfterMove();
        root_.gotoAndStop(to);
      },
      &root_);
}

// The newspaper, the clue book and the shop belong to the room they were opened in:
// a move closes them behind the black, as it clears the selection.
void Navigation::closeViewsForMove() {
  kid("inerwind").gotoAndStop(1);
  kid("cred").gotoAndStop(1);
  kid("cbook").gotoAndStop(1);
  closeShopForMove(root_);
}

void Navigation::setClueBookAfterMove() {
  if (myVar.CbookCount >= 1) kid("cbook").gotoAndStop(2);
  root_.clueBook.clueBookLook();
}

void Navigation::TweenOut() {
  DisabledFunc();
  eng::TweenSpec out;
  out.to = {{eng::Prop::Alpha, 0}};
  out.onComplete = [this] { tweenFinishedHandler(); };
  stage().tween(kid("BlackTween1"), kFadeSeconds, out);
}

void Navigation::tweenFinishedHandler() {
  EnabledFunc();
  eng::Clip& fade = kid("BlackTween1");
  fade.alpha = 1;
  fade.visible = false;
}

// --- the map intro ------------------------------------------------------------

void Navigation::startMapFun() {
  if (myVar.mapstart) return;
  myVar.mapstart = true;  // at the start, so a save during the intro never replays it
  eng::TweenSpec zoom;
  zoom.to = {{eng::Prop::X, 1200}, {eng::Prop::Y, 550}, {eng::Prop::ScaleX, 3.2f}, {eng::Prop::ScaleY, 3.2f}};
  zoom.onComplete = [this] { gmapEnd1(); };
  stage().tween(kid("Gmap"), 2.4, zoom);
}

void Navigation::gmapEnd1() {
  eng::TweenSpec fade;
  fade.to = {{eng::Prop::Alpha, 0}};
  fade.onComplete = [this] { gmapEnd(); };
  stage().tween(kid("Gmap"), 2.6, fade);
}

void Navigation::gmapEnd() {
  EnabledFunc();
  eng::Clip& map = kid("Gmap");
  map.visible = false;
  map.scaleX = map.scaleY = 1;
}

}  // namespace game
