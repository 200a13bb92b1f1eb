// The desktop's side of the app lifecycle: what the window and the system
// tell SDL, turned into the game's AppEvents.
//
// The app leaves the front when its window is minimised or hidden and comes
// back when the window is shown or restored; each change is raised once
// (deactivate; activate then displayActivate), however many window events
// say the same. Losing the keyboard focus is no change: the window is still
// in view. Closing the window, or the system asking the app to quit (SIGTERM
// and SIGINT arrive so), raises exiting, once, before the loop stops; so
// does the game's own exit(), through leave(). The processor name is the one
// the game was built for.
#pragma once

#include "engine/platform.hpp"

union SDL_Event;

namespace plat {

class DesktopLifecycle final : public eng::Lifecycle {
 public:
  std::string cpuArchitecture() const override;
  // Holds the screen saver off for the rest of the run.
  void keepAwake() override;
  void exit() override { exitRequested_ = true; }
  bool backKeyLeaves() const override { return false; }  // Escape asks to leave instead
  bool exitRequested() const { return exitRequested_; }

  // Raises what the event means for the app; true once the app must stop.
  bool handle(const SDL_Event& e, eng::AppEvents& events);
  // The loop is ending: raises exiting unless that was done already.
  void leave(eng::AppEvents& events);
  bool inFront() const { return inFront_; }

  // Called with a line for each change raised ("app left the front", "app
  // back in front", "app exiting"), when set.
  std::function<void(const char*)> trace;

 private:
  void setInFront(bool front, eng::AppEvents& events);

  bool exitRequested_ = false;
  bool inFront_ = true;  // the window opens in view
  // Until the window is first drawn on screen (exposed), its hidden and
  // shown events are its making (X11 shows, hides and shows a new window),
  // not the player's doing.
  bool windowSeen_ = false;
  bool exiting_ = false;
};

}  // namespace plat
