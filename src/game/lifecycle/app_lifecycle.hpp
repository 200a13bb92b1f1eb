// The app's life on its device: it keeps the device awake while in front,
// stops the clock and the music and saves when it leaves the front, starts
// them again when it comes back, saves on every key and before it closes,
// and offers the exit confirmation panel. The listeners are set on every
// device: a desktop that heard none of them would never save.
#pragma once

#include "engine/clip_library.hpp"
#include "engine/platform.hpp"
#include "game/shell/root_part.hpp"

namespace game {

class AppLifecycle : RootPart {
 public:
  explicit AppLifecycle(Ads& root) : RootPart(root) {}

  // Where the device's events arrive. The listeners are set at start-up,
  // which may run before the game hands them over.
  void attach(eng::AppEvents& events) {
    events_ = &events;
    if (wanted_) wire();
  }
  void wire();

  void handleActivate();
  void handleDeactivate();
  void onResume();
  void handleKeys(const eng::KeyPress& key);
  void handleExiting();

  // The exit confirmation panel `backpop`.
  void showExitPanel();
  void popy();  // yes: save and leave
  void popn();  // no: out of view
  bool exitPanelShown() const;

 private:
  eng::AppEvents* events_ = nullptr;
  bool wanted_ = false;
};

// The exit confirmation panel's buttons.
void defineExitPanel(eng::ClipLibrary& lib);

}  // namespace game
