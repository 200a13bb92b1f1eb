// A part of the root game object: it owns the state of one concern of the
// room screen (the inventory, the clue book, the clock and sound, ...) and
// works on the root's controls, the stage's clock and the game's registry.
// A part lives exactly as long as its root, so its handlers may hold it.
#pragma once

#include <string_view>

#include "engine/clip.hpp"
#include "engine/stage.hpp"
#include "game/state/my_var.hpp"

namespace game {

class Ads;

class RootPart {
 protected:
  explicit RootPart(Ads& root);
  ~RootPart() = default;
  RootPart(const RootPart&) = delete;
  RootPart& operator=(const RootPart&) = delete;

  // A control of the root screen that the layout guarantees.
  eng::Clip& kid(std::string_view name);
  eng::Stage& stage();
  void DisabledFunc();
  void EnabledFunc();

  Ads& root_;
  MyVar& myVar;  // the root's registry
};

}  // namespace game
