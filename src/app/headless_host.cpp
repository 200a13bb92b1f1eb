/*
 * Plays the game without a window and lets a scenario kill and restart its process. The save
 * store's file steps go through files_ to the current stopping layer and on to the disk. armKill()
 * sets that layer to die at a step; restartProcess() then puts a new layer in its place and
 * reloads the store from what the disk kept.
 */
#include "app/headless_host.hpp"

#include <filesystem>

namespace app {

namespace {

eng::Platform withDevice(eng::Platform p, eng::Audio& audio, eng::Storage& storage) {
  return eng::Platform{audio, storage, p.lifecycle, p.network, p.browser, p.ads, p.rating, p.log};
}

// Where the save folder lies on the disk in memory.
const char* const kMemorySaves = "/saves";

}  // namespace

HeadlessHost::HeadlessHost(const std::string& assetDir, std::optional<std::string> saveDir)
    : device_(assetDir, saveDir.value_or("")),
      audio_(device_.audio()),
      onDisk_(saveDir.has_value()),
      storage_(saveDir.value_or(kMemorySaves), device_.log(), files_),
      platform_(withDevice(device_.platform(), audio_, storage_)) {
  // files_ has no target until this call, so constructing storage_ must not run a file step.
  newProcessFiles();
}

const char* HeadlessHost::memorySaveDir() {
  return kMemorySaves;
}

void HeadlessHost::newProcessFiles() {
  stopping_.emplace(disk());
  files_.at = &*stopping_;
}

void HeadlessHost::restartProcess() {
  // Asked before newProcessFiles(), which destroys the old layer and its answer with it.
  if (stopping_->died()) {
    // The disk as the killed process left it: on the machine's own disk
    // whatever it wrote stays; in memory, a power cut may take more.
    if (!onDisk_) memoryDisk_ = memoryDisk_.after(after_);
  }
  newProcessFiles();
  // The reload reads through files_, so the new layer has to be in place first.
  storage_.reloadAll();
  device_.restartProcess();
}

bool HeadlessHost::armKill(int step, const game::Kill& how) {
  using D = game::Kill::Disk;
  // Refused before after_, leave_ or the layer change, so a false leaves the earlier setting as it
  // was.
  if (onDisk_ && how.disk != D::AsWritten) return false;  // the machine's own disk keeps its power
  after_ = how.disk == D::PowerCut        ? plat::ModelDisk::After::PowerCut
           : how.disk == D::PowerCutNames ? plat::ModelDisk::After::PowerCutNames
                                          : plat::ModelDisk::After::Kill;
  leave_ = how.leaves == game::Kill::Leaves::Torn    ? plat::Stopping::Leave::Torn
           : how.leaves == game::Kill::Leaves::Empty ? plat::Stopping::Leave::Empty
                                                     : plat::Stopping::Leave::Nothing;
  stopping_->arm(step, leave_);
  return true;
}

bool HeadlessHost::shot(const eng::Stage& stage, const std::string& pngPath) {
  // A skipped shot reports success, as if the picture had been written.
  if (skipShots_) return true;
  std::filesystem::path out(pngPath);
  // With shotsDir_ "out", "a/b.png" becomes "out/a/b.png"; an absolute path stays as given.
  if (shotsDir_ && out.is_relative()) out = std::filesystem::path(*shotsDir_) / out;
  return device_.shot(stage, out.string());
}

game::ServicesSeen HeadlessHost::services() {
  game::ServicesSeen s;
  s.pagesOpened = device_.browser().opened();
  const plat::HeadlessAds& ads = device_.ads();
  s.adsSupported = ads.supported();
  s.adReady = ads.readyToShow();
  s.adShowing = ads.showing();
  s.adsShown = int(ads.shown().size());
  s.adsConfigured = ads.configured();
  const plat::HeadlessRating& rating = device_.rating();
  s.ratingSupported = rating.supported();
  s.ratingCreates = rating.creates();
  s.ratingSetup = rating.setup();
  s.ratingLaunches = rating.launches();
  s.ratingPageOpens = rating.pageOpens();
  return s;
}

}  // namespace app
