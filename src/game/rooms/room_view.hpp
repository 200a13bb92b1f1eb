// A room view: the scenery of one room frame with its zoomable close-ups
// m1..m6. It decides which close-ups answer taps (their gates), focuses a
// tapped one, and takes the focus back when the panel closes or is solved.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/clip.hpp"
#include "engine/clip_library.hpp"
#include "game/state/my_var.hpp"

namespace game {

class RoomView : public eng::Clip {
 public:
  struct Gate {
    std::function<bool(const MyVar&)> closed;           // closed for good once true
    std::function<bool(const MyVar&)> waits = nullptr;  // while true: neither armed nor disarmed
  };
  struct Row {
    const char* cls;
    int closeUps;
    std::array<Gate, 6> gates;
  };

  RoomView(eng::Stage& stage, const eng::ClipDef* def, const Row& row);

  static void define(eng::ClipLibrary& lib);

  void MoveFuns1();
  void clipFuns1();
  void endFun();
  void endFun1();
  void tap(int n);  // m1_fun1 .. m6_fun1

  eng::Clip* closeUp(int n) const { return child("m" + std::to_string(n)); }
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

  const Row& row_;
  std::array<CloseUpState, 7> state_{};
};

// The room view that holds a clip (its nearest RoomView ancestor), or nullptr.
RoomView* roomViewOf(eng::Clip& c);

}  // namespace game
