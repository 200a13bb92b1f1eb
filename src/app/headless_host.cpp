#include "app/headless_host.hpp"

#include <filesystem>

namespace app {

namespace {

eng::Platform withAudio(eng::Platform p, eng::Audio& audio) {
  return eng::Platform{audio, p.storage, p.lifecycle, p.network, p.browser, p.ads, p.rating, p.log};
}

}  // namespace

HeadlessHost::HeadlessHost(const std::string& assetDir, std::optional<std::string> saveDir)
    : device_(assetDir, saveDir.value_or("")),
      audio_(device_.audio()),
      platform_(withAudio(device_.platform(), audio_)) {}

bool HeadlessHost::shot(const eng::Stage& stage, const std::string& pngPath) {
  if (skipShots_) return true;
  std::filesystem::path out(pngPath);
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
