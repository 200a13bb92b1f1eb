// Sound for headless runs: nothing is heard; the effects played are recorded
// by name for the test to read back, and the music's state is kept as the
// desktop keeps it without a device. Unknown names are refused as the
// desktop refuses them.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/platform.hpp"

namespace plat {

class HeadlessAudio final : public eng::Audio {
 public:
  explicit HeadlessAudio(eng::Log& log) : log_(log) {}
  int playEffect(const std::string& name) override;
  int playMusic(const std::string& name, int loops) override;
  void stopAll() override;
  bool musicPlaying() const override { return musicOn_; }

  // The effects played since the last call, oldest first; clears the list.
  std::vector<std::string> takeSounds();
  const std::string& music() const { return music_; }  // the last piece started
  int musicLoops() const { return loops_; }
  int stopCount() const { return stops_; }

 private:
  bool known(const std::string& name);

  eng::Log& log_;
  std::vector<std::string> sounds_;
  std::string music_;
  int loops_ = 0;
  bool musicOn_ = false;
  int stops_ = 0;
  int nextHandle_ = 1;
  std::set<std::string> reported_;
};

// A real device's sound, with the effects it was asked to play remembered
// by name, as a scenario's dump lists them.
struct HeardAudio final : eng::Audio {
  explicit HeardAudio(eng::Audio& a) : inner(a) {}
  int playEffect(const std::string& name) override {
    heard.push_back(name);
    return inner.playEffect(name);
  }
  int playMusic(const std::string& name, int loops) override { return inner.playMusic(name, loops); }
  void stopAll() override { inner.stopAll(); }
  bool musicPlaying() const override { return inner.musicPlaying(); }
  eng::Audio& inner;
  std::vector<std::string> heard;
};

}  // namespace plat
