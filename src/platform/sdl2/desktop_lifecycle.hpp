// The desktop's side of the app lifecycle. The processor name is the one the
// game was built for; exit() only raises a flag that the desktop loop sees.
#pragma once

#include "engine/platform.hpp"

namespace plat {

class DesktopLifecycle final : public eng::Lifecycle {
 public:
  std::string cpuArchitecture() const override;
  // Holds the screen saver off for the rest of the run.
  void keepAwake() override;
  void exit() override { exitRequested_ = true; }
  bool exitRequested() const { return exitRequested_; }

 private:
  bool exitRequested_ = false;
};

}  // namespace plat
