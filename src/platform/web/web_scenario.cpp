#include "platform/web/web_scenario.hpp"

#include "platform/web/web_js.hpp"

namespace web {

namespace {
// A store of its own, emptied at the start: every run is a fresh install,
// and the player's own game in this browser is left alone.
constexpr const char* kScenarioPrefix = "trelvane-scenario:";
}  // namespace

WebScenarioHost::WebScenarioHost(WebDevice& device)
    : device_(device),
      audio_(device.audio()),
      files_(kScenarioPrefix),
      storage_(WebDevice::kSaveDir, device.log(), (files_.clearAll(), files_)),
      browser_(device.browser()),
      platform_{audio_, storage_, lifecycle_, network_, browser_, ads_, rating_, device.log()} {}

std::vector<std::string> WebScenarioHost::takeSounds() {
  std::vector<std::string> out;
  out.swap(audio_.heard);
  return out;
}

bool WebScenarioHost::shot(const eng::Stage& stage, const std::string& pngPath) {
  stage.render(device_.renderer());
  tv_shot(pngPath.c_str());
  return true;
}

void WebScenarioHost::restartProcess() {
  storage_.reloadAll();
  ads_.newProcess();
}

game::ServicesSeen WebScenarioHost::services() {
  game::ServicesSeen s;
  s.pagesOpened = browser_.opened;
  s.adsSupported = ads_.supported();
  s.adReady = ads_.readyToShow();
  s.adShowing = ads_.showing();
  s.adsShown = int(ads_.shown().size());
  s.adsConfigured = ads_.configured();
  s.ratingSupported = rating_.supported();
  s.ratingCreates = rating_.creates();
  s.ratingSetup = rating_.setup();
  s.ratingLaunches = rating_.launches();
  s.ratingPageOpens = rating_.pageOpens();
  return s;
}

}  // namespace web
