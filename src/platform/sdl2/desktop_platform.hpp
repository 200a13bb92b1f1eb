// Everything the desktop build gets from its machine: SDL (video, audio,
// events, fonts, images), the window and its renderer, the art, the sound,
// the save folder, the lifecycle, the network, the browser and the (absent)
// phone services. Construct it once in main, build the game on platform()
// and images(), then hand both to runDesktop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/platform.hpp"
#include "platform/file_storage.hpp"
#include "platform/sdl2/art_bank.hpp"
#include "platform/sdl2/desktop_browser.hpp"
#include "platform/sdl2/desktop_lifecycle.hpp"
#include "platform/sdl2/desktop_options.hpp"
#include "platform/sdl2/desktop_services.hpp"
#include "platform/sdl2/font_set.hpp"
#include "platform/sdl2/linux_network.hpp"
#include "platform/sdl2/sdl_audio.hpp"
#include "platform/sdl2/sdl_renderer.hpp"
#include "platform/stderr_log.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace plat {

class DesktopPlatform {
 public:
  explicit DesktopPlatform(const DesktopOptions& options = {});
  ~DesktopPlatform();
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  eng::Platform platform();
  const ArtBank& images() const { return art_; }

  SdlAudio& audio() { return audio_; }
  FileStorage& storage() { return storage_; }
  DesktopLifecycle& lifecycle() { return lifecycle_; }
  LinuxNetwork& network() { return network_; }
  DesktopBrowser& browser() { return browser_; }
  eng::Log& log() { return log_; }
  const std::filesystem::path& assetDir() const { return assets_; }

  // --- the window, opened by runDesktop ---
  // False (with a message) when there is no display to open it on.
  bool openWindow(const DesktopOptions& options);
  void closeWindow();
  SDL_Window* window() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return sdlRenderer_; }
  SdlRenderer* renderer() const { return renderer_.get(); }
  bool vsync() const { return vsync_; }
  // Performance-counter reading taken when the platform began starting up.
  uint64_t startedAt() const { return startedAt_; }

 private:
  struct Session {  // SDL itself, up before anything else and down after
    explicit Session(eng::Log& log);
    ~Session();
    bool video = false;
  };

  uint64_t startedAt_;
  StderrLog log_;  // first: every part below may report through it
  Session session_;
  std::filesystem::path assets_;
  ArtBank art_;
  FontSet fonts_;
  SdlAudio audio_;
  FileStorage storage_;
  DesktopLifecycle lifecycle_;
  LinuxNetwork network_;
  DesktopBrowser browser_;
  DesktopAds ads_;
  DesktopRating rating_;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  bool vsync_ = false;
};

}  // namespace plat
