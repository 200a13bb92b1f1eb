/*
 * Assembles the headless device around either file or memory stores, a choice made once in the
 * constructor, and draws stages into an off-screen SDL surface. The first shot makes the surface,
 * renderer and drawer; later shots reuse them, and the destructor releases them.
 */
#include "platform/headless/headless_platform.hpp"

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/sdl2/png_write.hpp"
#include "platform/sdl2/sdl_renderer.hpp"

namespace plat {

namespace fs = std::filesystem;

HeadlessPlatform::HeadlessPlatform(const std::string& assetDir, const std::string& saveDir)
    : assets_(assetDir), art_(assets_ / "art", log_), fonts_(assets_ / "fonts", log_) {
  if (saveDir.empty())
    memory_ = std::make_unique<MemoryStorage>();
  else
    files_ = std::make_unique<FileStorage>(saveDir, log_);
}

HeadlessPlatform::~HeadlessPlatform() {
  // Order matters: the drawer was built on the renderer, which in turn draws into the surface, so
  // each goes before what it uses.
  shotDrawer_.reset();
  if (shotRenderer_) SDL_DestroyRenderer(shotRenderer_);
  if (shotSurface_) SDL_FreeSurface(shotSurface_);
}

eng::Storage& HeadlessPlatform::storage() {
  if (files_) return *files_;
  return *memory_;
}

eng::Platform HeadlessPlatform::platform() {
  return {audio_, storage(), lifecycle_, network_, browser_, ads_, rating_, log_};
}

void HeadlessPlatform::restartProcess() {
  if (files_) files_->reloadAll();
  if (memory_) memory_->reopenAll();
  ads_.newProcess();
}

bool HeadlessPlatform::shot(const eng::Stage& stage, const std::string& pngPath) {
  if (!shotRenderer_) {
    shotSurface_ = SDL_CreateRGBSurfaceWithFormat(0, kShotWidth, kShotHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (shotSurface_) shotRenderer_ = SDL_CreateSoftwareRenderer(shotSurface_);
    if (!shotRenderer_) {
      log_.warn(std::string("shot: cannot make a software renderer: ") + SDL_GetError());
      if (shotSurface_) SDL_FreeSurface(shotSurface_);
      // Without this the destructor would free the surface a second time; shotRenderer_ is still
      // null, so the next shot tries again.
      shotSurface_ = nullptr;
      return false;
    }
    shotDrawer_ = std::make_unique<SdlRenderer>(shotRenderer_, art_, fonts_);
  }
  stage.render(*shotDrawer_);
  // SDL may hold draw calls in a batch; they must reach the surface before writePng reads it.
  SDL_RenderFlush(shotRenderer_);

  std::error_code ec;
  const fs::path out(pngPath);
  if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
  if (const std::string error = writePng(*shotSurface_, pngPath); !error.empty()) {
    log_.warn("shot: cannot write " + pngPath + ": " + error);
    return false;
  }
  return true;
}

}  // namespace plat
