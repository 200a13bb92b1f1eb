// A room view: the scenery of one room frame with its zoomable close-ups
// m1..m6. It decides which close-ups answer taps (their gates), focuses a
// tapped one, and takes the focus back when the panel closes or is solved.
#pragma once

#include <string>
#include <vector>

#include "engine/clip.hpp"
#include "engine/clip_library.hpp"
#include "game/rooms/room_kit.hpp"
#include "game/state/my_var.hpp"

namespace game {

class RoomView : public eng::Clip {
 public:
  RoomView(eng::Stage& stage, const eng::ClipDef* def, const Room& room);

  static void define(eng::ClipLibrary& lib);

  void MoveFuns1();
  void clipFuns1();
  void endFun();
  void endFun1();
  void tap(int n);  // m1_fun1 .. m6_fun1
  // Applies a focus restored from a save, after the room screen's wiring.
  void restoreFocus();

  const Room& room() const { return room_; }
  int closeUps() const;
  eng::Clip* closeUp(int n) const { return child(Room::closeUpName(n)); }
  bool gateClosed(int n) const;
  MyVar& vars() const;

 private:
  struct CloseUpState {
    int num = 0;
    std::size_t ind = 0;
    bool select = false;
  };
  void start();
  void showNavigation(bool shown);
  void restoreOrder();

  const Room& room_;
  std::vector<CloseUpState> state_;  // by close-up number, from 1
  bool restorePending_ = false;
};

// The room view that holds a clip (its nearest RoomView ancestor), or nullptr.
RoomView* roomViewOf(eng::Clip& c);

// The room entry's last step: the shown room view applies a focus that it
// found saved when it started.
void restoreRoomFocus(eng::Clip& root);

}  // namespace game
