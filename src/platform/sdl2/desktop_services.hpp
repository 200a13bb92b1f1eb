// Video adverts and the rating prompt exist only on the phone; on the
// desktop both say so, and the game skips them.
#pragma once

#include "engine/platform.hpp"

namespace plat {

class DesktopAds final : public eng::AdService {
 public:
  bool supported() const override { return false; }
  void configure(const std::string&, const std::string&, const std::string&) override {}
  bool ready(const std::string&) const override { return false; }
  void show(const std::string&) override {}
};

class DesktopRating final : public eng::RatingService {
 public:
  bool supported() const override { return false; }
  void create(const eng::RatingSetup&) override {}
  void launched() override {}
  void openRatingPage() override {}
};

}  // namespace plat
