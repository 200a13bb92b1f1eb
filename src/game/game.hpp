// The game as the platform sees it: the clip library, the stage and the root
// game object, wired to the device's events.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/app.hpp"
#include "engine/clip_library.hpp"
#include "engine/platform.hpp"
#include "engine/stage.hpp"

namespace game {

class Ads;

class TrelvaneGame : public eng::Game {
 public:
  TrelvaneGame(eng::Platform& platform, const eng::ImageBank& images, uint32_t seed);
  ~TrelvaneGame() override;

  eng::Stage& stage() override { return *stage_; }
  eng::AppEvents& events() override { return events_; }
  Ads& root() const;

 private:
  eng::ClipLibrary library_;
  std::unique_ptr<eng::Stage> stage_;
  eng::AppEvents events_;
};

// Every clip class of the game, layout and behaviour.
void defineGame(eng::ClipLibrary& lib);

}  // namespace game
