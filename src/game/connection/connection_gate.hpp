// The connection gate: an entered game holds (clock and music stopped, the
// popup shown after 2 s) while no network interface is active, and goes on
// when one is back. Before a game is entered nothing is held.
#pragma once

#include "engine/scheduler.hpp"
#include "game/shell/root_part.hpp"

namespace game {

class ConnectionGate : RootPart {
 public:
  explicit ConnectionGate(Ads& root) : RootPart(root) {}

  bool hasWifi = false;  // the last answer the device gave

  // Asks the device again and holds or frees the game.
  void isConnectionOn();
  void onNetwork_ChangeHandler() { isConnectionOn(); }

 private:
  eng::TimerId popupTimer = 0;  // the pending popup
};

}  // namespace game
