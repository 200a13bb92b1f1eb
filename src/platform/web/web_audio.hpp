// Sound through Web Audio: effects overlap freely, the music is one looping
// source. A browser lets a page sound only after the player first touches
// it, so until then effects are silent and the music waits to start; where
// there is no Web Audio at all the game runs silent. musicPlaying() reports
// what the game asked for, as on a desktop without a device, so the game
// behaves the same whether the browser plays it or not.
#pragma once

#include <set>
#include <string>

#include "engine/platform.hpp"

namespace web {

class WebAudio final : public eng::Audio {
 public:
  // Names the effects to the page, which fetches them once sound may start.
  explicit WebAudio(eng::Log& log);
  int playEffect(const std::string& name) override;
  int playMusic(const std::string& name, int loops) override;
  void stopAll() override;
  bool musicPlaying() const override { return musicOn_; }

 private:
  // The file of a library sound, or "" (reported once) for an unknown name.
  std::string fileOf(const std::string& name);

  eng::Log& log_;
  bool musicOn_ = false;
  int nextHandle_ = 1;
  std::set<std::string> reported_;
};

}  // namespace web
