// The scenario runner's device: the headless platform (no window, no sound
// device, a switchable network, the save store in memory or in a folder).
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "game/scenario/scenario.hpp"
#include "platform/headless/headless_platform.hpp"

namespace app {

class HeadlessHost final : public game::ScenarioHost {
 public:
  HeadlessHost(const std::string& assetDir, std::optional<std::string> saveDir);

  eng::Platform& platform() override { return platform_; }
  const eng::ImageBank& images() override { return device_.images(); }
  std::vector<std::string> takeSounds() override { return device_.audio().takeSounds(); }
  bool musicPlaying() override { return device_.audio().musicPlaying(); }
  void setNetwork(bool on) override { device_.network().setOnline(on); }
  bool shot(const eng::Stage& stage, const std::string& pngPath) override;
  void restartProcess() override { device_.restartProcess(); }
  void setAdsSupported(bool on) override { device_.ads().setSupported(on); }
  void setRatingSupported(bool on) override { device_.rating().setSupported(on); }
  void setAdReady(bool on) override { device_.ads().setReady(on); }
  bool finishAd(bool success) override { return device_.ads().finishAd(success); }
  game::ServicesSeen services() override;

  // Where the scenario's pictures go: a relative path inside `dir` (none:
  // where the program runs), or nowhere at all, so that a test can run a
  // scenario that also makes screenshots without writing them.
  void setShots(std::optional<std::string> dir, bool skip) {
    shotsDir_ = std::move(dir);
    skipShots_ = skip;
  }

  plat::HeadlessPlatform& device() { return device_; }
  // How many times the music loop was started: one loop at a time is the
  // game's promise, and a start while it plays would show here.
  int musicStarts() const { return audio_.starts; }
  int musicStartsWhilePlaying() const { return audio_.startsWhilePlaying; }

 private:
  struct CountingAudio final : eng::Audio {
    explicit CountingAudio(eng::Audio& a) : inner(a) {}
    int playEffect(const std::string& name) override { return inner.playEffect(name); }
    int playMusic(const std::string& name, int loops) override {
      ++starts;
      if (inner.musicPlaying()) ++startsWhilePlaying;
      return inner.playMusic(name, loops);
    }
    void stopAll() override { inner.stopAll(); }
    bool musicPlaying() const override { return inner.musicPlaying(); }
    eng::Audio& inner;
    int starts = 0;
    int startsWhilePlaying = 0;
  };

  plat::HeadlessPlatform device_;
  CountingAudio audio_;
  std::optional<std::string> shotsDir_;
  bool skipShots_ = false;
  eng::Platform platform_;
};

}  // namespace app
