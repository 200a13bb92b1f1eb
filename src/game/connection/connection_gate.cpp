// The connection gate: an entered game holds (clock and music stopped, the
// popup shown after 2 s) while no network interface is active, and goes on
// when one is back. Before a game is entered nothing is held.
#include "game/connection/connection_gate.hpp"

#include "engine/stage.hpp"
#include "game/shell/ads.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {
constexpr double kPopupDelayMs = 2000;
}

void ConnectionGate::isConnectionOn() {
  // No interface information, or an empty list, keeps the previous result.
  if (auto list = root_.platform().network.interfaces(); list && !list->empty()) {
    hasWifi = false;
    for (const eng::NetInterface& i : *list) hasWifi = hasWifi || i.active;
  }
  ClockSound& sound = root_.clockSound;
  const bool armed = root_.once || myVar.monopen;
  if (hasWifi) {
    if (popupTimer != 0) stage().timers().cancel(popupTimer);
    popupTimer = 0;
    kid("popUp").visible = false;
    if (armed && !myVar.Hint_clicked && myVar.monVal && root_.currentLabel() != "finalpages" &&
        !root_.gameStatus) {
      myVar.monVal = false;
      // Back while the app is away: its return starts them.
      if (root_.timedeactive) return;
      sound.startClock();
      if (!sound.bg_mut) sound.startMusic();
    }
    return;
  }
  if (!armed) return;
  myVar.monVal = true;
  sound.stopAllSound();
  sound.stopClock();
  if (popupTimer == 0 || !stage().timers().active(popupTimer)) {
    popupTimer = stage().timers().after(kPopupDelayMs, [this] {
      popupTimer = 0;
      kid("popUp").visible = true;
    });
  }
}

}  // namespace game
