// Moving about the house: the side arrows that lead between the four rooms
// behind the navigation fade, the map intro that plays on the first room
// visit of a game, and the map panel that slides down over the room.
#pragma once

#include "engine/clip.hpp"
#include "engine/clip_library.hpp"
#include "game/shell/root_part.hpp"

namespace game {

class Navigation : RootPart {
 public:
  explicit Navigation(Ads& root) : RootPart(root) {}

  // --- the arrows ---
  // Wires the arrows for room frame `frame` (4..7) as it is entered.
  void wireArrows(int frame);
  void Right_btnFun(eng::PointerEvent& e);
  void Left_btnFun(eng::PointerEvent& e);
  void Down_btnFun(eng::PointerEvent& e);
  // The end of a game: the arrows no longer answer a press.
  void disarm();

  // --- the map intro ---
  void startMapFun();

  // --- the map panel ---
  void mapTween();   // slides it down, marking the room the player is in
  void mapTween1();  // slides it back up

 private:
  void move(bool left);
  void closeViewsForMove();
  void setClueBookAfterMove();
  void TweenOut();
  void tweenFinishedHandler();
  void gmapEnd1();
  void gmapEnd();
  void mapEnd();
};

// The map button and the map panel's close button.
void defineMapPanel(eng::ClipLibrary& lib);

}  // namespace game
