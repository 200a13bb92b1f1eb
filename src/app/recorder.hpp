// A player's own game written down as a scenario (trelvane --record FILE):
// each press and release at its stage position, each key, each leaving and
// returning of the window, with the game time between them, after the seed
// the game was started with. `trelvane --headless --scenario FILE` plays it
// again to the same state; its last line prints that state.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "game/game.hpp"
#include "platform/sdl2/desktop_app.hpp"
#include "platform/sdl2/desktop_platform.hpp"

namespace app {

class Recorder final : public plat::EventEar {
 public:
  // False from ok() when the file cannot be written.
  Recorder(const std::string& file, game::TrelvaneGame& game, plat::DesktopPlatform& device, uint32_t seed);
  bool ok() const { return bool(out_); }

  void heard(const SDL_Event& e) override;
  // The window has closed: the time up to its close, the close itself (the
  // game's last save) and a dump.
  void finish();

 private:
  void line(const std::string& text);  // after a wait up to the game's time now

  std::ofstream out_;
  game::TrelvaneGame& game_;
  plat::DesktopPlatform& device_;
  double at_ = 0;  // the game time of the last line
  bool inFront_ = true;
};

}  // namespace app
