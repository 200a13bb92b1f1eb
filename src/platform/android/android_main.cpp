// The game on an Android phone or tablet. SDL's activity loads libmain.so
// and calls this main (SDL_main, through SDL_main.h) on the game's thread.
// The desktop build links the same file as trelvane_phone, which reads the
// "package" from its working folder, so the phone's start is run and tested
// here too.
// It is the desktop game with a phone's choices: full screen in landscape,
// the art unpacked from the package into the app's storage, the save in the
// same storage, the phone's app events taken as they are raised, and the
// back key sending the app to the background (the loop does that).
#include <SDL.h>

#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include <unistd.h>

#include "game/game.hpp"
#include "platform/android/asset_unpack.hpp"
#include "platform/android/phone_events.hpp"
#include "platform/sdl2/desktop_app.hpp"
#include "platform/sdl2/desktop_platform.hpp"
#include "platform/shipped_pages.hpp"
#include "platform/stderr_log.hpp"

namespace {

// Android drops a process's stderr; the game's log lines go to logcat instead.
[[maybe_unused]] void stderrToLogcat() {
  int fds[2];
  if (pipe(fds) != 0 || dup2(fds[1], STDERR_FILENO) < 0) return;
  close(fds[1]);
  setvbuf(stderr, nullptr, _IOLBF, 0);
  std::thread([fd = fds[0]] {
    std::string line;
    char buf[512];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) {
      for (ssize_t i = 0; i < n; ++i) {
        if (buf[i] != '\n') {
          line += buf[i];
          continue;
        }
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
        line.clear();
      }
    }
  }).detach();  // lives as long as the process: only copies bytes, never touches the game
}

// Links open in the phone's browser: SDL hands them to the system (an
// Intent on Android), where the desktop's xdg-open does not exist.
class PhoneBrowser final : public eng::Browser {
 public:
  PhoneBrowser(std::filesystem::path assets, eng::Log& log) : assets_(std::move(assets)), log_(log) {}
  void open(const std::string& url) override {
    if (SDL_OpenURL(url.c_str()) != 0) log_.warn("browser: cannot open " + url + " (" + SDL_GetError() + ")");
  }
  std::string shippedPage(const std::string& file) const override {
    return plat::shippedPageAddress(assets_, file, log_);
  }

 private:
  std::filesystem::path assets_;
  eng::Log& log_;
};

}  // namespace

int main(int, char*[]) {
#ifdef __ANDROID__
  stderrToLogcat();  // a desktop's stderr is shown already (and SDL_Log writes to it)
#endif
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  // The back key comes to the game as a key; the loop then sends the app
  // to the background (SDL_MinimizeWindow), instead of SDL's default of
  // finishing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Away from the front the game's thread sleeps in the event pump, after
  // the leave has been handed over (and the game saved).
  SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "1");
  SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE_PAUSEAUDIO, "1");

  // The app's own storage (SDL's preference path is the internal storage
  // path on Android): the save store, and the unpacked art beside it.
  std::string storage;
  if (char* pref = SDL_GetPrefPath("Trelvane", "trelvane")) {
    storage = pref;
    SDL_free(pref);
  } else {
    plat::stderrLog().warn(std::string("save: no app storage (") + SDL_GetError() + ")");
    storage = "./";
  }
  const plat::UnpackedAssets assets = plat::unpackAssets("", storage, plat::stderrLog());

  plat::DesktopOptions d;
  d.assetDir = assets.dir.string();
  d.saveDir = storage;
  d.fullscreen = true;
  plat::DesktopPlatform device(d);
  const eng::Platform desktop = device.platform();
  PhoneBrowser browser(device.assetDir(), desktop.log);
  eng::Platform platform{desktop.audio, desktop.storage, desktop.lifecycle, desktop.network,
                         browser,       desktop.ads,     desktop.rating,    desktop.log};
  game::TrelvaneGame g(platform, device.images(), std::random_device{}());
  plat::PhoneEventFilter phoneEvents(device.lifecycle(), g.events());
  return plat::runDesktop(g, device, d);
}
