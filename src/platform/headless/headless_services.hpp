// Phone services for headless runs, where a test plays the part of the ad
// network and of the rating service. The ad service is supported unless a
// test says otherwise; it has an advert ready for the configured zone only
// when the test makes one ready, show() starts an advert only then, and
// startAd()/finishAd() deliver its start and finish events. Both services
// record every call, also calls a game should not make (an unsupported
// service configured, a rating page opened where there is none).
#pragma once

#include <string>
#include <vector>

#include "engine/platform.hpp"

namespace plat {

class HeadlessAds final : public eng::AdService {
 public:
  bool supported() const override { return supported_; }
  void configure(const std::string& version, const std::string& appId, const std::string& zoneId) override {
    configured_ = {version, appId, zoneId};
  }
  // An unconfigured service has nothing ready, like a real one.
  bool ready(const std::string& zoneId) const override {
    return supported_ && ready_ && configured_.size() == 3 && configured_[2] == zoneId;
  }
  void show(const std::string& zoneId) override {
    shown_.push_back(zoneId);
    if (!ready(zoneId)) return;
    showing_ = true;
    started_ = false;
  }

  // Whether the device has the service; the game asks once, as it starts.
  void setSupported(bool on) { supported_ = on; }
  // Whether the ad network has an advert ready (it stays ready after one is
  // shown, as a network with another advert would).
  void setReady(bool on) { ready_ = on; }
  // Raises onStart for the ad being shown; false when none is.
  bool startAd() {
    if (!showing_ || started_) return false;
    started_ = true;
    if (onStart) {
      auto f = onStart;
      f();
    }
    return true;
  }
  // Ends the ad being shown (starting it first if needed) and raises
  // onFinish(success); false when no ad is showing.
  bool finishAd(bool success) {
    if (!showing_) return false;
    startAd();
    showing_ = false;
    if (onFinish) {
      auto f = onFinish;
      f(success);
    }
    return true;
  }
  // A new process: nothing configured or showing, no one listening; what
  // was shown before stays counted.
  void newProcess() {
    configured_.clear();
    showing_ = started_ = false;
    onStart = nullptr;
    onFinish = nullptr;
  }
  bool readyToShow() const { return ready_; }
  bool showing() const { return showing_; }
  const std::vector<std::string>& shown() const { return shown_; }            // every show() call's zone
  const std::vector<std::string>& configured() const { return configured_; }  // version, app, zone

 private:
  bool supported_ = true;
  bool ready_ = false;
  bool showing_ = false;
  bool started_ = false;
  std::vector<std::string> shown_;
  std::vector<std::string> configured_;
};

class HeadlessRating final : public eng::RatingService {
 public:
  bool supported() const override { return supported_; }
  // A desktop has no rating service; the game asks once, as it starts.
  void setSupported(bool on) { supported_ = on; }
  void create(const eng::RatingSetup& setup) override {
    setup_ = setup;
    ++creates_;
  }
  void launched() override { ++launches_; }
  void openRatingPage() override { ++pageOpens_; }

  const eng::RatingSetup& setup() const { return setup_; }
  int creates() const { return creates_; }
  int launches() const { return launches_; }
  int pageOpens() const { return pageOpens_; }

 private:
  eng::RatingSetup setup_;
  int creates_ = 0;
  int launches_ = 0;
  int pageOpens_ = 0;
  bool supported_ = true;
};

}  // namespace plat
