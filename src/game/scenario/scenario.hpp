// The scenario runner: drives the game on the virtual clock from a script of
// one command a line, as a player would (taps go through hit-testing), and
// reports its state as JSON lines. Tests, screenshots and anyone without a
// window use it. The device side (sounds heard, network, pictures, a new
// process on the same store) comes from a ScenarioHost.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/image_bank.hpp"
#include "engine/platform.hpp"
#include "engine/stage.hpp"

namespace game {

class TrelvaneGame;

// What the phone's outside services were asked and what they hold, for the
// dump: the pages opened, the advert service and the rating service.
struct ServicesSeen {
  std::vector<std::string> pagesOpened;  // in order, since the device started
  bool adsSupported = false;
  bool adReady = false;                    // the ad network has an advert to show
  bool adShowing = false;                  // an advert is on the screen
  int adsShown = 0;                        // show calls, since the device started
  std::vector<std::string> adsConfigured;  // version, app id, zone id; empty when not configured
  bool ratingSupported = false;
  int ratingCreates = 0;
  eng::RatingSetup ratingSetup;
  int ratingLaunches = 0;
  int ratingPageOpens = 0;
};

// How a process dies while the store writes: at which of its file steps,
// what that step leaves (a write torn in half, or an empty file), and what
// of the disk the next start finds (all that was written, or only what was
// made durable, as after a power cut).
struct Kill {
  enum class Leaves { Nothing, Torn, Empty };
  enum class Disk { AsWritten, PowerCut, PowerCutNames };
  Leaves leaves = Leaves::Nothing;
  Disk disk = Disk::AsWritten;
};

class ScenarioHost {
 public:
  virtual ~ScenarioHost() = default;
  virtual eng::Platform& platform() = 0;
  virtual const eng::ImageBank& images() = 0;
  virtual std::vector<std::string> takeSounds() = 0;  // effects played since the last call
  virtual bool musicPlaying() = 0;
  virtual void setNetwork(bool on) = 0;
  virtual bool shot(const eng::Stage& stage, const std::string& pngPath) = 0;
  virtual void restartProcess() = 0;  // the store as a new process would find it
  // The process dies at the store's `step`-th file step from now (0: the
  // next one); false when this device cannot. killed() says it has died:
  // the runner then starts a new process at once.
  virtual bool armKill(int step, const Kill& how) {
    (void)step, (void)how;
    return false;
  }
  virtual bool killed() { return false; }
  // Whether the back key sends the app away (a phone) or stays (the desktop's Escape).
  virtual void setBackKeyLeaves(bool leaves) { (void)leaves; }

  // The outside services, played by the host.
  virtual void setAdsSupported(bool on) = 0;     // heard by the game at its next start
  virtual void setRatingSupported(bool on) = 0;  // heard by the game at its next start
  virtual void setAdReady(bool on) = 0;
  virtual bool finishAd(bool success) = 0;  // false when no advert is showing
  virtual ServicesSeen services() = 0;
};

class ScenarioRunner {
 public:
  ScenarioRunner(ScenarioHost& host, uint32_t seed, std::ostream& out, std::ostream& err);
  ~ScenarioRunner();

  // Runs every line; returns the exit code: 0 done, 1 an expectation failed
  // or a tap landed on another clip, 2 a malformed line, a clip, label or
  // field that does not exist, or a value of the wrong kind.
  int run(const std::vector<std::string>& lines);
  // One command; the same codes, with -1 for "go on".
  int step(const std::string& line, int lineNumber);
  uint32_t seed() const { return seed_; }
  // How many processes have run the game so far: the first start, then one
  // more for each restart, kill or seed line.
  int processes() const { return processes_; }

  TrelvaneGame& game() { return *game_; }
  // The JSON dump of the whole game state (one line).
  std::string dump();
  // The game's own part of the dump (t, frame, label, locked, root, MyVar,
  // store), without the device's: what a game played elsewhere must match.
  static std::string gameDump(TrelvaneGame& game);

  // A clip by dotted path from the root; a segment may name a class.
  static eng::Clip* resolve(eng::Clip& root, const std::string& path);

  // Where a `tap` or `press` (cmd) of the clip at `path` would put the finger,
  // checked as step() checks it, without pressing: -1 with `at` set, or the
  // exit code after the message. A player in a real window presses there.
  int aim(const std::string& cmd, const std::string& path, int lineNumber, eng::Vec2& at);

 private:
  void boot();
  int command(const std::string& line, int lineNumber);
  void collectSounds();  // keeps the effects heard so far for the next dump
  int fail(int code, int line, const std::string& message);
  int pointAt(const std::string& cmd, const std::string& path, int line);
  int give(const std::string& id, int line);
  int set(const std::string& field, const std::string& value, int line);
  int expect(const std::string& key, const std::string& value, int line);

  ScenarioHost& host_;
  uint32_t seed_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<TrelvaneGame> game_;
  std::vector<std::string> sounds_;
  eng::Vec2 lastPress_;
  bool quit_ = false;
  int processes_ = 0;
};

}  // namespace game
