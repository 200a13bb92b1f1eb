// Leaving and returning to the front, keys, the last save before closing,
// and the exit confirmation panel.
#include "game/lifecycle/app_lifecycle.hpp"

#include "engine/tween.hpp"
#include "game/shell/ads.hpp"

namespace game {

namespace {

constexpr float kExitPanelShownY = 70;
constexpr float kExitPanelHiddenY = -410;
constexpr float kPressSquash = 0.3f;
constexpr double kPressBackSeconds = 0.2;

}  // namespace

// Works in either order with attach(): without events it only records the wish, and attach() then
// calls it again.
void AppLifecycle::wire() {
  wanted_ = true;
  if (events_ == nullptr) return;
  events_->displayActivate = [this] { onResume(); };
  events_->activate = [this] { handleActivate(); };
  events_->deactivate = [this] { handleDeactivate(); };
  events_->keyDown = [this](const eng::KeyPress& key) { handleKeys(key); };
  events_->exiting = [this] { handleExiting(); };
}

void AppLifecycle::handleActivate() {
  root_.platform().lifecycle.keepAwake();
}

// Sets timedeactive only when it stops a running game itself, so that onResume does not restart
// one that was already paused. The save happens in either case.
void AppLifecycle::handleDeactivate() {
  if (root_.gametimeStart && !root_.gametimePause) {
    root_.stopAllSound();
    root_.timedeactive = true;
    root_.stopClock();
  }
  root_.saveFun();
}

void AppLifecycle::onResume() {
  // While the walkthrough panel is open the flag stays set and nothing starts; closing that panel
  // clears the flag and resumes play.
  if (!root_.timedeactive || !root_.gametimeStart || root_.gametimePause || myVar.Hint_clicked) return;
  root_.timedeactive = false;
  // Held by the gate as well: the gate starts them when the network is back.
  if (myVar.monVal) return;
  if (!root_.bg_mut) root_.startMusic();
  root_.startClock();
}

// Saves before acting on the key, whichever key it is.
void AppLifecycle::handleKeys(const eng::KeyPress& key) {
  root_.saveFun();
  // On a phone the back key's own action sends the app away; where it would
  // only shrink a window, it asks whether to leave instead.
  if (key.back && !root_.platform().lifecycle.backKeyLeaves()) {
    // A second press of the back key puts the panel away again.
    exitPanelShown() ? popn() : showExitPanel();
  }
}

void AppLifecycle::handleExiting() {
  root_.saveFun();
}

bool AppLifecycle::exitPanelShown() const {
  const eng::Clip* panel = root_.child("backpop");
  // The test is the midpoint, -205: shown at 70 passes, hidden at -410 does not.
  return panel != nullptr && panel->y > kExitPanelHiddenY / 2;
}

void AppLifecycle::showExitPanel() {
  eng::Clip& panel = kid("backpop");
  panel.y = kExitPanelShownY;
  // Moves the panel to the last place among the root's children.
  root_.setChildIndex(panel, root_.children().size() - 1);
}

void AppLifecycle::popy() {
  // The save comes first because nothing after exit() can be counted on to run.
  root_.saveFun();
  root_.platform().lifecycle.exit();
}

void AppLifecycle::popn() {
  kid("backpop").y = kExitPanelHiddenY;
}

void defineExitPanel(eng::ClipLibrary& lib) {
  lib.action("morebg_7_9", 1, [](eng::Clip& panel) {
    panel.stop();
    for (const char* name : {"yes", "no", "rateBtn"}) {
      eng::Clip* button = panel.child(name);
      if (button == nullptr) continue;
      // The resting scale is read once at wiring, and from X alone, so a button is expected to
      // have equal X and Y scales.
      const float rest = button->scaleX;
      button->glow.reset();
      button->handCursor = true;
      button->on(eng::Pointer::Press, "pressFeedback", [button, rest](eng::PointerEvent&) {
        // Squashes from the resting scale, not the current one, so quick presses do not shrink the
        // button further: a rest of 1 gives 0.7 each time.
        button->scaleX = button->scaleY = rest - kPressSquash;
        eng::TweenSpec back;
        back.to = {{eng::Prop::ScaleX, rest}, {eng::Prop::ScaleY, rest}};
        back.ease = eng::Ease::BackOut;
        button->stage().tween(*button, kPressBackSeconds, back);
      });
    }
    Ads& root = ads(panel);
    // The actions are separate listeners under their own names, beside the press feedback set
    // above on the same buttons.
    if (eng::Clip* yes = panel.child("yes"))
      yes->on(eng::Pointer::Press, "popy", [&root](eng::PointerEvent&) { root.lifecycle.popy(); });
    if (eng::Clip* no = panel.child("no"))
      no->on(eng::Pointer::Press, "popn", [&root](eng::PointerEvent&) { root.lifecycle.popn(); });
    if (eng::Clip* rate = panel.child("rateBtn"))
      rate->on(eng::Pointer::Press, "rateFun", [&root](eng::PointerEvent& e) { root.rateFun(e); });
  });
}

}  // namespace game
