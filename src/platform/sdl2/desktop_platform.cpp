#include "platform/sdl2/desktop_platform.hpp"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <string>

namespace plat {

namespace fs = std::filesystem;

namespace {

fs::path findAssets(const std::string& given) {
  if (!given.empty()) return given;
  if (char* base = SDL_GetBasePath()) {
    fs::path beside = fs::path(base) / "assets";
    SDL_free(base);
    std::error_code ec;
    if (fs::is_directory(beside, ec)) return beside;
  }
  return "assets";
}

fs::path findSaveDir(const std::string& given, eng::Log& log) {
  if (!given.empty()) return given;
  if (char* pref = SDL_GetPrefPath("Trelvane", "trelvane")) {
    fs::path dir = pref;
    SDL_free(pref);
    return dir;
  }
  log.warn(std::string("save: no preference folder (") + SDL_GetError() + "); saving beside the game");
  return "saves";
}

}  // namespace

DesktopPlatform::Session::Session(eng::Log& log) {
#if defined(__GLIBC__)
  // Decoded art is megabytes a picture, made and freed as screens change.
  // A fixed threshold gives each such block back to the system when freed;
  // glibc would otherwise raise it after the first big free and keep the
  // later ones in its heap, where the process never shrinks again.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // The decoding threads allocate little but their pictures (blocks of their
  // own, above): an arena each would hold its own idle pages for that.
  mallopt(M_ARENA_MAX, 1);
#endif
  // One touch is one press: no mouse events made from touches, or back.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The screen may sleep until the game asks to keep it awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!video) log.warn(std::string("video: SDL could not start (") + SDL_GetError() + ")");
}

DesktopPlatform::Session::~Session() {
  SDL_Quit();
}

DesktopPlatform::DesktopPlatform(const DesktopOptions& o)
    : startedAt_(SDL_GetPerformanceCounter()),
      session_(log_),
      assets_(findAssets(o.assetDir)),
      art_(assets_ / "art", log_),
      fonts_(assets_ / "fonts", log_),
      audio_(assets_ / "sound", log_),
      storage_(findSaveDir(o.saveDir, log_), log_),
      browser_(log_, assets_) {}

DesktopPlatform::~DesktopPlatform() {
  closeWindow();
}

eng::Platform DesktopPlatform::platform() {
  return {audio_, storage_, lifecycle_, network_, browser_, ads_, rating_, log_};
}

bool DesktopPlatform::openWindow(const DesktopOptions& o) {
  if (window_) return true;
  if (!session_.video) {
    log_.warn("video: no display to open the game window on");
    return false;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int w = std::max(1, o.width), h = std::max(1, o.height);
  if (o.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Sized to the screen too, for window managers that ignore the request.
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) w = mode.w, h = mode.h;
  }
  window_ = SDL_CreateWindow("Trelvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    log_.warn(std::string("video: cannot open the window: ") + SDL_GetError());
    return false;
  }
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!sdlRenderer_) {
    log_.warn(std::string("video: cannot draw into the window: ") + SDL_GetError());
    closeWindow();
    return false;
  }
  SDL_RendererInfo info{};
  vsync_ = SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  // The decoding thread wakes the loop through this event when art is ready.
  const Uint32 artReady = SDL_RegisterEvents(1);
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, art_, fonts_, SdlRenderer::Mode::DecodeAhead,
                                            artReady == Uint32(-1) ? 0 : artReady);
  return true;
}

void DesktopPlatform::closeWindow() {
  renderer_.reset();  // its textures belong to the SDL renderer
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  sdlRenderer_ = nullptr;
  window_ = nullptr;
}

}  // namespace plat
