// A scenario played in the page (trelvane.html?scenario=NAME): the same
// runner as the headless program, on the virtual clock, with the browser's
// art, tap shapes, canvas and save storage. The phone's services and the
// network are played by the host as headless runs play them, so the dump of
// a scenario is the same in the page as headless; a `shot` draws the stage on
// the page's canvas and keeps the canvas as a PNG for the page's reader.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/scenario/scenario.hpp"
#include "platform/file_storage.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_device.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/web/web_device.hpp"

namespace web {

class WebScenarioHost final : public game::ScenarioHost {
 public:
  explicit WebScenarioHost(WebDevice& device);

  eng::Platform& platform() override { return platform_; }
  const eng::ImageBank& images() override { return device_.images(); }
  std::vector<std::string> takeSounds() override;
  bool musicPlaying() override { return device_.audio().musicPlaying(); }
  void setNetwork(bool on) override { network_.setOnline(on); }
  bool shot(const eng::Stage& stage, const std::string& pngPath) override;
  void restartProcess() override;
  void setAdsSupported(bool on) override { ads_.setSupported(on); }
  void setRatingSupported(bool on) override { rating_.setSupported(on); }
  void setAdReady(bool on) override { ads_.setReady(on); }
  bool finishAd(bool success) override { return ads_.finishAd(success); }
  game::ServicesSeen services() override;

 private:
  // Pages are written down, not opened: a scenario runs unattended.
  struct NotedBrowser final : eng::Browser {
    explicit NotedBrowser(eng::Browser& b) : inner(b) {}
    void open(const std::string& url) override { opened.push_back(url); }
    std::string shippedPage(const std::string& file) const override { return inner.shippedPage(file); }
    eng::Browser& inner;
    std::vector<std::string> opened;
  };

  WebDevice& device_;
  plat::HeardAudio audio_;  // the page's sound, its effects remembered for the dump
  LocalStorageFiles files_;
  plat::FileStorage storage_;
  plat::HeadlessLifecycle lifecycle_;
  plat::HeadlessNetwork network_;
  NotedBrowser browser_;
  plat::HeadlessAds ads_;
  plat::HeadlessRating rating_;
  eng::Platform platform_;
};

}  // namespace web
