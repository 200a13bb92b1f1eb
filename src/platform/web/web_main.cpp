// The game in a web page: the page's main loop on requestAnimationFrame, real
// time to the stage, a frame drawn only when the picture changed (or a
// picture arrived, or the page changed size), and the page's events turned
// into the game's input and device events. With ?scenario=NAME in the page's
// address the page plays that scenario on the virtual clock instead.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/clip.hpp"
#include "engine/stage.hpp"
#include "game/game.hpp"
#include "game/scenario/scenario.hpp"
#include "game/shell/ads.hpp"
#include "platform/web/web_device.hpp"
#include "platform/web/web_js.hpp"
#include "platform/web/web_scenario.hpp"

namespace {

constexpr double kMaxStepMs = 250;  // a stall (a hidden tab) is not replayed as a burst

template <class F, class... A>
void raise(const F& listener, A&&... args) {
  if (!listener) return;
  F copy = listener;
  copy(std::forward<A>(args)...);
}

struct WebApp {
  web::WebDevice device;
  eng::Platform platform = device.platform();
  std::unique_ptr<game::TrelvaneGame> game;
  // A scenario run instead of play.
  std::unique_ptr<web::WebScenarioHost> host;
  std::unique_ptr<game::ScenarioRunner> runner;
  std::vector<std::string> lines;

  double last = 0;
  uint64_t drawn = 0;
  bool drawnOnce = false;
  bool left = false;
  int presses = 0;
  std::string reply;  // the text handed back to the page by the last ask

  eng::Game* active() {
    if (runner) return &runner->game();
    return game.get();
  }
};

WebApp* app = nullptr;

void present(eng::Stage& stage) {
  app->drawn = stage.pictureStamp();
  stage.render(app->device.renderer());
  if (!app->drawnOnce) {
    app->drawnOnce = true;
    tv_art_prefetch();
  }
}

void tick() {
  eng::Game* g = app->active();
  if (!g || app->left) return;
  eng::Stage& stage = g->stage();
  const double now = emscripten_get_now();
  stage.advance(std::clamp(now - app->last, 0.0, kMaxStepMs));
  app->last = now;
  web::WebLifecycle& life = app->device.lifecycle();
  if (life.exitRequested()) {
    app->left = true;
    life.leave(g->events());
    emscripten_cancel_main_loop();
    tv_leave();
    return;
  }
  const bool arrived = tv_take_redraw() != 0;
  if (!app->drawnOnce || arrived || stage.pictureStamp() != app->drawn) present(stage);
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

}  // namespace

extern "C" {

// A pointer event at stage coordinates: 0 down, 1 up, 2 moved (a mouse; the
// answer is whether the hand cursor belongs there), 3 the browser took the
// touch away (a scroll, a system gesture): released where nothing is hit.
EMSCRIPTEN_KEEPALIVE int web_pointer(int kind, double x, double y) {
  eng::Game* g = app ? app->active() : nullptr;
  if (!g || app->runner || app->left) return 0;
  eng::Stage& stage = g->stage();
  const eng::Vec2 p{float(x), float(y)};
  switch (kind) {
    case 0:
      tv_audio_unlock();  // a page may sound only from a touch on
      ++app->presses;
      stage.pointerDown(p);
      break;
    case 1:
      stage.pointerUp(p);
      break;
    case 2:
      for (const eng::Clip* c = stage.hitTest(p); c; c = c->parent())
        if (c->handCursor) return 1;
      return 0;
    case 3:
      if (stage.pointerIsDown()) stage.pointerUp({-1e4f, -1e4f});
      break;
    default:
      break;
  }
  return 0;
}

EMSCRIPTEN_KEEPALIVE void web_key(int code, const char* name, int back) {
  eng::Game* g = app ? app->active() : nullptr;
  if (!g || app->runner || app->left) return;
  tv_audio_unlock();
  eng::KeyPress key;
  key.code = code;
  key.back = back != 0;
  key.name = name ? name : "";
  raise(g->events().keyDown, key);
}

EMSCRIPTEN_KEEPALIVE void web_visible(int visible) {
  eng::Game* g = app ? app->active() : nullptr;
  if (!g || app->runner || app->left) return;
  app->device.lifecycle().setVisible(visible != 0, g->events());
  // The clock does not run on while the page is away.
  app->last = emscripten_get_now();
}

EMSCRIPTEN_KEEPALIVE void web_online() {
  eng::Game* g = app ? app->active() : nullptr;
  if (!g || app->runner || app->left) return;
  raise(g->events().networkChange);
}

EMSCRIPTEN_KEEPALIVE void web_exiting() {
  eng::Game* g = app ? app->active() : nullptr;
  if (!g || app->runner) return;
  app->device.lifecycle().leave(g->events());
}

EMSCRIPTEN_KEEPALIVE void web_returned() {
  if (app) app->device.lifecycle().returned();
}

EMSCRIPTEN_KEEPALIVE void web_redraw() {
  if (app) app->drawnOnce = false;
}

// Runs the scenario once every picture is here (the tap shapes need them).
EMSCRIPTEN_KEEPALIVE void web_start_scenario() {
  std::ostringstream out, err;
  const uint32_t seed = 1;  // the headless runner's default: the same game
  app->runner = std::make_unique<game::ScenarioRunner>(*app->host, seed, out, err);
  const int code = app->runner->run(app->lines);
  std::cout << out.str() << std::flush;
  if (!err.str().empty()) std::cerr << err.str() << std::flush;
  app->runner->game().stage().render(app->device.renderer());
  tv_scenario_done(code, out.str().c_str(), err.str().c_str());
}

// For the page's tests: the on-screen bounds [x, y, w, h] of the clip at a
// dotted path ("null" when there is none or it is hidden), the main timeline's label, the
// presses the stage has had, and the cost of drawing a frame.
EMSCRIPTEN_KEEPALIVE const char* web_bounds(const char* path) {
  eng::Game* g = app ? app->active() : nullptr;
  app->reply = "null";
  if (!g || !g->stage().root()) return app->reply.c_str();
  const eng::Clip* c = game::ScenarioRunner::resolve(*g->stage().root(), path ? path : "");
  bool shown = c != nullptr;
  for (const eng::Clip* up = c; up && shown; up = up->parent()) shown = up->visible;
  if (shown) {
    const eng::Rect b = c->stageBounds();
    std::ostringstream s;
    s << "[" << b.x << "," << b.y << "," << b.w << "," << b.h << "]";
    app->reply = s.str();
  }
  return app->reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* web_label() {
  eng::Game* g = app ? app->active() : nullptr;
  app->reply = g && g->stage().root() ? g->stage().root()->currentLabel() : "";
  return app->reply.c_str();
}

EMSCRIPTEN_KEEPALIVE int web_presses() {
  return app ? app->presses : 0;
}

EMSCRIPTEN_KEEPALIVE double web_bench(int frames) {
  eng::Game* g = app ? app->active() : nullptr;
  if (!g || frames <= 0) return 0;
  const double from = emscripten_get_now();
  for (int i = 0; i < frames; ++i) g->stage().render(app->device.renderer());
  return (emscripten_get_now() - from) / frames;
}

}  // extern "C"

int main() {
  app = new WebApp();
  if (char* text = tv_scenario_text()) {
    app->lines = splitLines(text);
    std::free(text);
    app->host = std::make_unique<web::WebScenarioHost>(app->device);
    tv_art_load_all();  // then web_start_scenario
    return 0;
  }
  app->game =
      std::make_unique<game::TrelvaneGame>(app->platform, app->device.images(), std::random_device{}());
  raise(app->game->events().invoke);
  app->last = emscripten_get_now();
  emscripten_set_main_loop(tick, 0, false);
  return 0;
}
