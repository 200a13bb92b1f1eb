#include "app/recorder.hpp"

#include <SDL.h>

#include <cstdio>

#include "engine/stage.hpp"
#include "platform/sdl2/pointer_map.hpp"

namespace app {

namespace {

// Enough digits that the number reads back as the same float or double.
std::string exact(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace

Recorder::Recorder(const std::string& file, game::TrelvaneGame& game, plat::DesktopPlatform& device,
                   uint32_t seed)
    : out_(file), game_(game), device_(device) {
  out_ << "# A game played in the window, recorded by trelvane --record; trelvane --headless --scenario "
          "plays it "
          "again.\n";
  out_ << "seed " << seed << "\n";
  // Escape asks whether to leave, as the window's back key does.
  out_ << "backkey stays\n";
  if (auto list = device_.network().interfaces(); list && !list->empty()) {
    bool active = false;
    for (const eng::NetInterface& i : *list) active = active || i.active;
    if (!active) out_ << "network off\n";
  }
  out_.flush();
}

void Recorder::line(const std::string& text) {
  const double now = game_.stage().now();
  if (now > at_) out_ << "wait " << exact(now - at_) << "\n";
  at_ = now;
  out_ << text << "\n";
  out_.flush();
}

void Recorder::heard(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // What the loop hands to the stage: the left button of a real mouse.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      int w = 0, h = 0;
      SDL_GetWindowSize(device_.window(), &w, &h);
      const eng::Vec2 p = plat::windowToStage(float(e.button.x), float(e.button.y), w, h);
      line(std::string(e.type == SDL_MOUSEBUTTONDOWN ? "pressxy " : "releasexy ") + exact(p.x) + " " +
           exact(p.y));
      break;
    }
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      const SDL_Scancode sc = e.key.keysym.scancode;
      if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) {
        line("key back");
        break;
      }
      // A key's name is one word of the scenario.
      std::string name = SDL_GetKeyName(e.key.keysym.sym);
      for (char& c : name)
        if (c == ' ' || c == '#' || c == '\t') c = '_';
      line("key " + (name.empty() ? std::string("unknown") : name));
      break;
    }
    default:
      break;
  }
  // Whatever the event was, the window may have left the front or come back.
  const bool front = device_.lifecycle().inFront();
  if (front != inFront_) {
    inFront_ = front;
    line(front ? "foreground" : "background");
  }
}

void Recorder::finish() {
  line("close");
  out_ << "dump\n";
  out_.flush();
}

}  // namespace app
