// A scenario played in the real window at real time: `wait` is a real wait,
// a tap is a mouse press and release put in SDL's event queue at the window
// pixel under the aimed clip, so it reaches the game through the desktop's
// own pointer path, and the run ends when the file does. Everything else is
// the scenario runner's own. What a window cannot play (`restart`, and the
// network, which is the machine's own) stops the run with a message.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "game/scenario/scenario.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/sdl2/desktop_app.hpp"
#include "platform/sdl2/desktop_platform.hpp"

namespace app {

class WindowScenario final : public game::ScenarioHost, public plat::Autopilot {
 public:
  WindowScenario(plat::DesktopPlatform& device, std::vector<std::string> lines, uint32_t seed,
                 std::ostream& out, std::ostream& err);
  ~WindowScenario() override;

  game::TrelvaneGame& game() { return runner_->game(); }
  // 0 when every line ran, else the runner's code for the line that stopped it.
  int exitCode() const { return code_; }

  // --- plat::Autopilot ---
  bool act(double nowMs) override;
  double nextActAt() const override { return dueAt_; }

  // --- game::ScenarioHost ---
  eng::Platform& platform() override { return platform_; }
  const eng::ImageBank& images() override { return device_.images(); }
  std::vector<std::string> takeSounds() override;
  bool musicPlaying() override { return device_.audio().musicPlaying(); }
  void setNetwork(bool on) override;
  bool shot(const eng::Stage& stage, const std::string& pngPath) override;
  void restartProcess() override {}
  // The window has the desktop's own services, which a scenario cannot
  // switch: what it asks of them changes nothing there.
  void setAdsSupported(bool) override {}
  void setRatingSupported(bool) override {}
  void setAdReady(bool) override {}
  bool finishAd(bool) override { return false; }
  game::ServicesSeen services() override { return {}; }

 private:
  // -1 to go on with the next line, else the run's exit code.
  int line(const std::string& text, int number, double nowMs);
  void pushButton(bool down, eng::Vec2 stagePoint);
  void pushKey(const std::string& name);

  plat::DesktopPlatform& device_;
  plat::HeardAudio audio_;  // the device's sound, its effects remembered for the dump
  eng::Platform platform_;
  std::vector<std::string> lines_;
  std::ostream& err_;
  std::unique_ptr<game::ScenarioRunner> runner_;
  std::size_t next_ = 0;
  double dueAt_ = 0;
  eng::Vec2 lastPress_;
  int code_ = 0;
};

}  // namespace app
