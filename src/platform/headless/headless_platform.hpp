// The platform for tests and the scenario runner: the real art, fonts and
// save format, but no window, no audio device and no network. Every device
// part records what the game did and can be set by the caller.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform.hpp"
#include "engine/stage.hpp"
#include "platform/file_storage.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_device.hpp"
#include "platform/headless/headless_log.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/headless/memory_storage.hpp"
#include "platform/sdl2/art_bank.hpp"
#include "platform/sdl2/font_set.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace plat {

class SdlRenderer;

class HeadlessPlatform {
 public:
  static constexpr int kShotWidth = 1600;
  static constexpr int kShotHeight = 960;

  // Art from <assetDir>/art, fonts from <assetDir>/fonts. With a saveDir the
  // stores are files there (as on the desktop); without, they live in memory.
  explicit HeadlessPlatform(const std::string& assetDir, const std::string& saveDir = {});
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  eng::Platform platform();
  const ArtBank& images() const { return art_; }

  // Quiet unless made verbose; keeps what the game and engine reported.
  HeadlessLog& log() { return log_; }
  HeadlessAudio& audio() { return audio_; }
  eng::Storage& storage();
  HeadlessLifecycle& lifecycle() { return lifecycle_; }
  HeadlessNetwork& network() { return network_; }
  HeadlessBrowser& browser() { return browser_; }
  HeadlessAds& ads() { return ads_; }
  HeadlessRating& rating() { return rating_; }

  // A new process on the same stores: what was never flushed is gone (the
  // memory stores drop it; the file stores read their files again), and an
  // advert service that the new process has still to configure.
  void restartProcess();

  // Draws the stage at 1600 x 960 with SDL's software renderer and saves it
  // as a PNG (folders created as needed). False, with a message, on failure.
  bool shot(const eng::Stage& stage, const std::string& pngPath);

 private:
  HeadlessLog log_;
  std::filesystem::path assets_;
  ArtBank art_;
  FontSet fonts_;
  HeadlessAudio audio_{log_};
  std::unique_ptr<FileStorage> files_;
  std::unique_ptr<MemoryStorage> memory_;
  HeadlessLifecycle lifecycle_;
  HeadlessNetwork network_;
  HeadlessBrowser browser_{log_, assets_};
  HeadlessAds ads_;
  HeadlessRating rating_;

  // Kept between shots so textures are made once.
  SDL_Surface* shotSurface_ = nullptr;
  SDL_Renderer* shotRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> shotDrawer_;
};

}  // namespace plat
