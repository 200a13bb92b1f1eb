// The scenario runner's device: the headless platform (no window, no sound
// device, a switchable network, the save store on a disk in memory or in a
// folder). The store's file steps pass through a layer that can kill the
// process between any two of them, as a crash or a power cut would.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/scenario/scenario.hpp"
#include "platform/file_storage.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/headless/stopping_files.hpp"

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
  void restartProcess() override;
  bool armKill(int step, const game::Kill& how) override;
  void setBackKeyLeaves(bool leaves) override { device_.lifecycle().setBackKeyLeaves(leaves); }
  bool killed() override { return stopping_->died(); }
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
  // The save disk in memory as a new process would find it now (without a
  // save folder only), and where the store's folder lies on it.
  const plat::ModelDisk& memoryDisk() const { return memoryDisk_; }
  static const char* memorySaveDir();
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

  // Hands every step to the stopping layer of the process that runs now.
  struct CurrentFiles final : plat::FileLayer {
    plat::FileRead read(const std::filesystem::path& f, std::size_t cap) override { return at->read(f, cap); }
    plat::Step write(const std::filesystem::path& f, std::string_view b) override { return at->write(f, b); }
    plat::Step syncFile(const std::filesystem::path& f) override { return at->syncFile(f); }
    plat::Step rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
      return at->rename(a, b);
    }
    plat::Step syncDir(const std::filesystem::path& d) override { return at->syncDir(d); }
    plat::Step remove(const std::filesystem::path& f) override { return at->remove(f); }
    plat::Step makeDirs(const std::filesystem::path& d) override { return at->makeDirs(d); }
    plat::FileLayer* at = nullptr;
  };
  plat::FileLayer& disk() { return onDisk_ ? plat::systemFiles() : memoryDisk_; }
  void newProcessFiles();

  plat::HeadlessPlatform device_;
  CountingAudio audio_;
  bool onDisk_;
  plat::ModelDisk memoryDisk_;
  std::optional<plat::Stopping> stopping_;
  plat::Stopping::Leave leave_ = plat::Stopping::Leave::Nothing;
  plat::ModelDisk::After after_ = plat::ModelDisk::After::Kill;
  CurrentFiles files_;
  plat::FileStorage storage_;
  std::optional<std::string> shotsDir_;
  bool skipShots_ = false;
  eng::Platform platform_;
};

}  // namespace app
