/*
 * Plays a scenario in the real window, in real time. The window loop calls act() with the current
 * time; act() runs lines until one puts dueAt_ in the future, then gives control back. line()
 * turns taps, keys and window changes into SDL events, so they reach the game the way a player's
 * input does, and hands the commands it doesn't know to the scenario runner. next_, dueAt_ and
 * lastPress_ carry the state from one call to the next.
 */
#include "app/window_scenario.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <sstream>
#include <vector>

#include "game/game.hpp"
#include "platform/sdl2/png_write.hpp"

namespace app {

namespace {

// Cuts the line at the first "#", even inside a word, then splits it at white space: "tap door #
// open it" gives "tap" and "door". Without a "#", find() returns npos and substr() keeps the whole
// line.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

eng::Platform withAudio(eng::Platform p, eng::Audio& audio) {
  return eng::Platform{audio, p.storage, p.lifecycle, p.network, p.browser, p.ads, p.rating, p.log};
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here: audio_
// must come before platform_, which is built from it. runner_ is given *this, so whatever it uses
// during its construction has to be ready by then.
WindowScenario::WindowScenario(plat::DesktopPlatform& device, std::vector<std::string> lines, uint32_t seed,
                               std::ostream& out, std::ostream& err)
    : device_(device),
      audio_(device.audio()),
      platform_(withAudio(device.platform(), audio_)),
      lines_(std::move(lines)),
      err_(err),
      runner_(std::make_unique<game::ScenarioRunner>(*this, seed, out, err)) {}

WindowScenario::~WindowScenario() = default;

std::vector<std::string> WindowScenario::takeSounds() {
  std::vector<std::string> heard;
  // The swap leaves audio_.heard empty, so each sound is handed out once.
  heard.swap(audio_.heard);
  return heard;
}

// Does nothing, as the network is the machine's own; line() refuses the network command before the
// runner sees it.
void WindowScenario::setNetwork(bool) {}

// True means call again, false means the scenario is over. When the last line queued an event or
// set a wait, this still returns true, and the end comes only on a call at or after dueAt_.
bool WindowScenario::act(double nowMs) {
  if (nowMs < dueAt_) return true;
  while (next_ < lines_.size()) {
    // next_ moves on before the line runs, so no line runs twice and line() can end the scenario
    // by setting next_ to the end. number counts from 1, hence the minus 1 below.
    const int number = int(++next_);
    const int code = line(lines_[std::size_t(number - 1)], number, nowMs);
    if (code >= 0) {
      code_ = code;
      return false;
    }
    if (dueAt_ > nowMs) return true;  // a wait, or a tap whose events are queued
  }
  return false;
}

// Returns -1 to go on, or an exit code of 0 or more that stops the scenario at once.
int WindowScenario::line(const std::string& text, int n, double nowMs) {
  const std::vector<std::string> w = words(text);
  if (w.empty()) return -1;
  const std::string& cmd = w[0];
  auto fail = [&](const std::string& why) {
    err_ << "scenario line " << n << ": " << why << "\n";
    return 2;
  };
  if (cmd == "wait" && w.size() == 2) {
    char* end = nullptr;
    const double ms = std::strtod(w[1].c_str(), &end);
    // Comparing end with the word's end rejects "50ms"; the negated comparison rejects NaN as well
    // as negative numbers, and isfinite() rejects "inf".
    if (end != w[1].c_str() + w[1].size() || !(ms >= 0) || !std::isfinite(ms))
      return fail("wait needs milliseconds: " + text);
    // Counted from the present call, not from the last due time: a line due at 100 but reached at
    // 107 with "wait 50" is due at 157. "wait 0" lets the next line run in the same call.
    dueAt_ = nowMs + ms;
    return -1;
  }
  if ((cmd == "tap" || cmd == "press") && w.size() == 2) {
    // A code of 0 or more stops here, before any event is queued.
    if (int code = runner_->aim(cmd, w[1], n, lastPress_); code >= 0) return code;
    pushButton(true, lastPress_);
    if (cmd == "tap") pushButton(false, lastPress_);
    // The loop hands the queued press to the game before the next line runs.
    dueAt_ = std::nextafter(nowMs, std::numeric_limits<double>::infinity());
    return -1;
  }
  if (cmd == "tapxy" && w.size() == 3) {
    lastPress_ = {std::strtof(w[1].c_str(), nullptr), std::strtof(w[2].c_str(), nullptr)};
    pushButton(true, lastPress_);
    pushButton(false, lastPress_);
    // The next double above nowMs is the shortest possible wait: this call of act() ends, and a
    // call with any later time goes on.
    dueAt_ = std::nextafter(nowMs, std::numeric_limits<double>::infinity());
    return -1;
  }
  if (cmd == "release" && w.size() == 1) {
    // The command has no position of its own, so the button goes up where it was last pressed.
    pushButton(false, lastPress_);
    dueAt_ = std::nextafter(nowMs, std::numeric_limits<double>::infinity());
    return -1;
  }
  if (cmd == "key" && w.size() == 2) {
    pushKey(w[1]);
    dueAt_ = std::nextafter(nowMs, std::numeric_limits<double>::infinity());
    return -1;
  }
  if (cmd == "close" && w.size() == 1) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    next_ = lines_.size();  // nothing runs after the window is gone
    dueAt_ = std::nextafter(nowMs, std::numeric_limits<double>::infinity());
    return -1;
  }
  if ((cmd == "background" || cmd == "foreground") && w.size() == 1) {
    // As the window manager says it: the window minimised, or restored.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = device_.window() ? SDL_GetWindowID(device_.window()) : 0;
    e.window.event = cmd == "background" ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    e.window.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
    dueAt_ = std::nextafter(nowMs, std::numeric_limits<double>::infinity());
    return -1;
  }
  if (cmd == "quit" && w.size() == 1) {
    // Unlike close, this queues no event and sets no wait, so act() returns false in this same
    // call.
    next_ = lines_.size();
    return -1;
  }
  if (cmd == "restart") return fail("restart cannot be played in a window (it needs a new process)");
  if (cmd == "network") return fail("the network cannot be switched in a window: it is the machine's own");
  // Also reached by the commands above when their word count is wrong, such as "tap" without a
  // target; the runner then decides what they mean.
  return runner_->step(text, n);
}

void WindowScenario::pushButton(bool down, eng::Vec2 p) {
  SDL_Window* win = device_.window();
  int w = 0, h = 0;
  if (win) SDL_GetWindowSize(win, &w, &h);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = win ? SDL_GetWindowID(win) : 0;
  // Not SDL_TOUCH_MOUSEID, which Recorder::heard() ignores, so a scenario's presses can be
  // recorded too.
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  // The pixel under the stage point: the stage fills the window on each axis.
  e.button.x = int(std::floor(p.x * float(w) / eng::Stage::kWidth));
  // In a window twice the stage's height, 10.3 becomes 20.6 and then pixel 20.
  e.button.y = int(std::floor(p.y * float(h) / eng::Stage::kHeight));
  e.button.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
}

void WindowScenario::pushKey(const std::string& name) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = device_.window() ? SDL_GetWindowID(device_.window()) : 0;
  e.key.state = SDL_PRESSED;
  // "back" is the scenario's own word, not an SDL key name, so it is mapped by hand; SDL looks up
  // the others by scancode name.
  const SDL_Scancode sc = name == "back" ? SDL_SCANCODE_AC_BACK : SDL_GetScancodeFromName(name.c_str());
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  e.key.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
  // SDL_PushEvent() copies the event, so the same one can be changed and queued again as the
  // release.
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

// The picture the window shows now, drawn again into its back buffer and
// read from there before anything is presented.
bool WindowScenario::shot(const eng::Stage& stage, const std::string& pngPath) {
  SDL_Renderer* r = device_.sdlRenderer();
  if (!r || !device_.renderer()) return false;
  int w = 0, h = 0;
  // The size in the renderer's pixels, which on a high-density display can be larger than the
  // window's size.
  if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return false;
  stage.render(*device_.renderer());
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(pngPath).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  // Read and written a band at a time: the whole window's picture, and the
  // renderer's own copy of what it reads, would be megabytes held at once.
  constexpr int kBand = 32;
  std::vector<uint8_t> band(std::size_t(w) * 4 * kBand);
  plat::PngRows png(pngPath, w, h);
  for (int y = 0; y < h; y += kBand) {
    // The last band may be shorter: a height of 500 gives 15 bands of 32 rows and one of 20.
    const SDL_Rect rows{0, y, w, std::min(kBand, h - y)};
    if (SDL_RenderReadPixels(r, &rows, SDL_PIXELFORMAT_RGBA32, band.data(), w * 4) != 0 ||
        !png.add(band.data(), w * 4, rows.h))
      break;
  }
  return png.finish().empty();
}

}  // namespace app
