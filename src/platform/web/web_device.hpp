// The rest of the device as a page sees it: the console for the log, the
// page's own lifecycle (hidden and shown), the browser's online state, links
// in a new tab, and the phone services a browser does not have.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform.hpp"
#include "platform/file_storage.hpp"
#include "platform/sdl2/desktop_services.hpp"
#include "platform/web/web_art.hpp"
#include "platform/web/web_audio.hpp"
#include "platform/web/web_renderer.hpp"
#include "platform/web/web_storage.hpp"

namespace web {

// Each line to the browser's console.
class ConsoleLog final : public eng::Log {
 public:
  void warn(std::string_view line) override;
};

// The page leaves the front when it is hidden (another tab, the phone's home
// screen, the screen off) and comes back when it is shown; each change is
// raised once. The page going away raises exiting, once. The back key is
// Escape, as on the desktop: it brings the game's exit panel.
class WebLifecycle final : public eng::Lifecycle {
 public:
  std::string cpuArchitecture() const override { return "wasm32"; }
  void keepAwake() override;
  void exit() override { exitRequested_ = true; }
  bool backKeyLeaves() const override { return false; }
  bool exitRequested() const { return exitRequested_; }

  void setVisible(bool visible, eng::AppEvents& events);
  void leave(eng::AppEvents& events);  // raises exiting unless that was done
  // The page came back from the browser's page cache after it was left.
  void returned() { exiting_ = false; }
  bool inFront() const { return inFront_; }

 private:
  bool exitRequested_ = false;
  bool inFront_ = true;
  bool exiting_ = false;
  bool awake_ = false;
};

// One interface, "browser", active while the browser says it is online.
class WebNetwork final : public eng::Network {
 public:
  std::optional<std::vector<eng::NetInterface>> interfaces() const override;
};

// Links open in a new tab; the game's own pages are files beside the page.
class WebBrowser final : public eng::Browser {
 public:
  explicit WebBrowser(eng::Log& log) : log_(log) {}
  void open(const std::string& url) override;
  std::string shippedPage(const std::string& file) const override;

 private:
  eng::Log& log_;
};

// Everything the browser build gets from the page. Build the game on
// platform() and images().
class WebDevice {
 public:
  WebDevice();
  eng::Platform platform();
  const WebArt& images() const { return art_; }
  ConsoleLog& log() { return log_; }
  WebAudio& audio() { return audio_; }
  LocalStorageFiles& files() { return files_; }
  plat::FileStorage& storage() { return storage_; }
  WebLifecycle& lifecycle() { return lifecycle_; }
  WebNetwork& network() { return network_; }
  WebBrowser& browser() { return browser_; }
  CanvasRenderer& renderer() { return renderer_; }

  static constexpr const char* kStorePrefix = "trelvane:";
  static constexpr const char* kSaveDir = "/saves";

 private:
  ConsoleLog log_;
  WebArt art_;
  WebAudio audio_{log_};
  LocalStorageFiles files_{kStorePrefix};
  plat::FileStorage storage_;
  WebLifecycle lifecycle_;
  WebNetwork network_;
  WebBrowser browser_{log_};
  plat::DesktopAds ads_;
  plat::DesktopRating rating_;
  CanvasRenderer renderer_{art_};
};

// The art list the build embedded ("" with a log line when it is missing).
std::string readArtSizes(eng::Log& log);

}  // namespace web
