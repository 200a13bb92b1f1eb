// The clock and the sound of the room screen: the game clock (one ticker,
// one second a tick, 7 points a second), the music loop (one at a time,
// always from its beginning), the named effects, and the sound panel that
// switches music and effects and holds the clock while it is open.
#pragma once

#include <cstdint>
#include <string>

#include "engine/clip.hpp"
#include "engine/clip_library.hpp"
#include "engine/scheduler.hpp"
#include "game/shell/root_part.hpp"

namespace game {

class ClockSound : RootPart {
 public:
  explicit ClockSound(Ads& root) : RootPart(root) {}

  int32_t timerunss = 0;  // seconds played
  std::string min = "0";  // the clock's text, two figures or more
  std::string sec = "0";
  int32_t score = 0;
  bool mutStart = false;  // the sound panel is open
  bool bg_mut = false;    // music switched off
  bool ef_mut = false;    // effects switched off
  bool gametimePause = false;

  eng::TimerId gid = 0;     // the clock ticker while it runs
  std::string bgSndObj;     // the music piece, named by the room-screen wiring
  int bgChannel = 0;        // the playing music loop
  int subSoundChannel = 0;  // the effect played last

  // The new-game values.
  void reset();

  // --- the clock ---
  void showClockText();
  void gametimer();
  void startClock();  // one ticker only
  void stopClock();

  // --- music and effects ---
  void startMusic();  // one loop only
  void stopAllSound();
  void playSound(const std::string& name);

  // --- the sound panel ---
  void mutefun(eng::PointerEvent& e);
  void mutTween();
  void BgonFun();
};

// The sound panel's toggles and close button.
void defineSoundPanel(eng::ClipLibrary& lib);

}  // namespace game
