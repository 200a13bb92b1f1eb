// What a frame of each of the busiest screens costs (drawn at 1600 x 960 with
// SDL's software renderer), next to a bare SDL replay of exactly the calls it
// made; what the engine's own share costs; what start-up costs up to the
// first presented frame, next to decoding and drawing that frame's art alone;
// and how much faster than real time the whole game plays headless.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_host.hpp"
#include "engine/stage.hpp"
#include "game/game.hpp"
#include "game/scenario/scenario.hpp"
#include "platform/sdl2/art_bank.hpp"
#include "platform/sdl2/font_set.hpp"
#include "platform/sdl2/sdl_renderer.hpp"

namespace {

constexpr int kW = 1600, kH = 960;
const std::string kAssets = TRELVANE_BENCH_ASSETS;
const std::string kScenarios = TRELVANE_BENCH_SCENARIOS;

// An offscreen software target the size of a 2x phone screen.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// Records what the engine asks to draw.
struct Recorder final : eng::Renderer {
  struct Draw {
    std::string id;
    eng::Affine m;
    float alpha;
  };
  std::vector<Draw> draws;
  void begin() override { draws.clear(); }
  void drawImage(const std::string& id, const eng::Affine& m, float alpha, const eng::Glow*) override {
    draws.push_back({id, m, alpha});
  }
  void drawText(const std::string&, const eng::TextStyle&, const eng::Rect&, const eng::Affine&,
                float) override {}
  void pushClip(const eng::Rect&) override {}
  void popClip() override {}
  void end() override {}
};

// A busy moment of the game, played from its scenario on the virtual clock
// and held still: a frame of it drawn by the game, and the very same SDL
// calls replayed bare.
struct Scene {
  app::HeadlessHost host{kAssets, std::nullopt};
  std::ostringstream out, err;
  game::ScenarioRunner runner{host, 1, out, err};
  Target t;
  plat::FontSet fonts{kAssets + "/fonts"};
  plat::SdlRenderer drawer{t.renderer, host.device().images(), fonts};
  std::vector<plat::SdlRenderer::SdlCall> calls;
  bool ok = true;

  explicit Scene(const std::vector<std::string>& lines) {
    host.setShots(std::nullopt, true);
    int n = 0;
    for (const std::string& l : lines) {
      const int code = runner.step(l, ++n);
      if (code >= 0 && code != 0) {
        std::fprintf(stderr, "scene: line %d \"%s\" ended the scenario (%d): %s\n", n, l.c_str(), code,
                     err.str().c_str());
        ok = false;
        break;
      }
    }
    eng::Stage& stage = runner.game().stage();
    stage.render(drawer);  // art is read on first use: time the steady state
    drawer.recordCalls(&calls);
    stage.render(drawer);
    drawer.recordCalls(nullptr);
  }
  eng::Stage& stage() { return runner.game().stage(); }
};

// The whole game's scenario up to (not including) the first line holding
// `upTo`, that line, then `then`.
std::vector<std::string> wholeGameUpTo(const std::string& upTo, const std::vector<std::string>& then) {
  std::vector<std::string> lines;
  std::ifstream in(kScenarios + "/whole_game.scn");
  for (std::string l; std::getline(in, l);) {
    lines.push_back(l);
    if (l.find(upTo) != std::string::npos) break;
  }
  lines.insert(lines.end(), then.begin(), then.end());
  return lines;
}

std::vector<std::string> mapIntroLines() {
  return {"wait 13500", "tap play_btn", "wait 6600", "tap story.next_btn",
          "wait 1500",  "tap mute_btn", "wait 100"};
}

// The busiest screens: the map zooming in over the hall with the sound
// panel sliding in; a coin flying with its sparkles over the quiver box
// open in the gallery; the shop sliding in over the gallery.
std::map<std::string, std::unique_ptr<Scene>>& scenes() {
  static std::map<std::string, std::unique_ptr<Scene>> all;
  return all;
}
Scene& scene(const std::string& name) {
  auto& all = scenes();
  if (!all.count(name)) {
    std::vector<std::string> lines;
    if (name == "map_intro") {
      lines = mapIntroLines();
    } else if (name == "coin_flight") {
      lines = wholeGameUpTo("tap ff.m6.coin18.pt1", {"wait 300"});
    } else {
      lines = wholeGameUpTo("tap shop_btn", {"wait 150"});
    }
    all[name] = std::make_unique<Scene>(lines);
  }
  return *all[name];
}
const char* const kScenes[] = {"map_intro", "coin_flight", "shop_slide"};

// The game's frame: the engine's walk, the renderer's choices, SDL's drawing.
void gameFrame(benchmark::State& state, const std::string& name) {
  Scene& s = scene(name);
  if (!s.ok) state.SkipWithError("the scene was not reached");
  const std::size_t made = s.drawer.texturesMade();
  for (auto _ : state) {
    s.stage().render(s.drawer);
    SDL_RenderPresent(s.t.renderer);
    benchmark::ClobberMemory();
  }
  state.counters["calls"] = double(s.calls.size());
  state.counters["made"] = double(s.drawer.texturesMade() - made) / double(state.iterations());
}

// The same frame with nothing but SDL: every call the renderer made, with the
// same textures (art, halos, text), blending, alpha, filtering and clips.
void replay(Scene& s) {
  SDL_Renderer* r = s.t.renderer;
  using Call = plat::SdlRenderer::SdlCall;
  for (const Call& c : s.calls) {
    switch (c.kind) {
      case Call::Clear:
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        break;
      case Call::Clip: {
        const SDL_Rect rect{c.src[0], c.src[1], c.src[2], c.src[3]};
        SDL_RenderSetClipRect(r, c.src[2] < 0 ? nullptr : &rect);
        break;
      }
      case Call::Copy: {
        SDL_SetTextureBlendMode(c.tex, SDL_BlendMode(c.blend));
        SDL_SetTextureColorMod(c.tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.tex, c.alpha);
        const SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
        const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
        SDL_SetTextureScaleMode(c.tex, c.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        if (c.flip != 0) {
          SDL_RenderCopyExF(r, c.tex, nullptr, &dst, 0, nullptr, SDL_RendererFlip(c.flip));
        } else {
          SDL_RenderCopyF(r, c.tex, c.part ? &src : nullptr, &dst);
        }
        SDL_SetTextureAlphaMod(c.tex, 255);
        break;
      }
      case Call::Geometry: {
        SDL_SetTextureBlendMode(c.tex, SDL_BlendMode(c.blend));
        SDL_SetTextureScaleMode(c.tex, SDL_ScaleModeLinear);
        const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
          v[i].position = {c.corners[i][0], c.corners[i][1]};
          v[i].color = {255, 255, 255, c.alpha};
          v[i].tex_coord = {uv[i][0], uv[i][1]};
        }
        static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
        SDL_RenderGeometry(r, c.tex, v, 4, kIndices, 6);
        break;
      }
    }
  }
  SDL_RenderPresent(r);
}

void bareReplay(benchmark::State& state, const std::string& name) {
  Scene& s = scene(name);
  for (auto _ : state) {
    replay(s);
    benchmark::ClobberMemory();
  }
}

// The ratio, from game frames and replays taken in turn (so that whatever
// else the machine does weighs on both alike): the median of each.
void compare(const std::string& name) {
  Scene& s = scene(name);
  if (!s.ok) return;
  using Ms = std::chrono::duration<double, std::milli>;
  std::vector<double> game, bare;
  for (int i = 0; i < 41; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    s.stage().render(s.drawer);
    SDL_RenderPresent(s.t.renderer);
    auto t1 = std::chrono::steady_clock::now();
    replay(s);
    auto t2 = std::chrono::steady_clock::now();
    game.push_back(Ms(t1 - t0).count());
    bare.push_back(Ms(t2 - t1).count());
  }
  std::sort(game.begin(), game.end());
  std::sort(bare.begin(), bare.end());
  const double g = game[game.size() / 2], b = bare[bare.size() / 2];
  std::printf(
      "%-12s game frame %6.2f ms, bare SDL replay of its %zu calls %6.2f ms: %.2f (goal at most 1.10)\n",
      (name + ":").c_str(), g, s.calls.size(), b, g / b);
}

// The engine's share of a frame: timelines, tweens and timers, no drawing.
void BM_GameAdvanceOnly(benchmark::State& state) {
  // A scene of its own: advanced for hours, it leaves the busy moment.
  Scene s(mapIntroLines());
  for (auto _ : state) {
    s.stage().advance(1000.0 / 30);
    benchmark::ClobberMemory();
  }
}

// The engine's drawing walk alone, handing leaves to a renderer that keeps them.
void BM_GameWalkOnly(benchmark::State& state) {
  Scene s(mapIntroLines());
  Recorder rec;
  for (auto _ : state) {
    s.stage().render(rec);
    benchmark::DoNotOptimize(rec.draws.data());
  }
}

// Start-up: the art, the fonts, the game and its first presented frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    app::HeadlessHost host(kAssets, std::nullopt);
    std::ostringstream out, err;
    game::ScenarioRunner runner(host, 1, out, err);
    Target t;
    plat::FontSet fonts(kAssets + "/fonts");
    plat::SdlRenderer drawer(t.renderer, host.device().images(), fonts);
    runner.game().stage().render(drawer);
    SDL_RenderPresent(t.renderer);
  }
}

// The limit of start-up: decode just the images of that first frame and
// draw them straight with SDL.
void BM_StartupBaselineFirstFrameArt(benchmark::State& state) {
  std::vector<std::string> ids;
  {
    app::HeadlessHost host(kAssets, std::nullopt);
    std::ostringstream out, err;
    game::ScenarioRunner runner(host, 1, out, err);
    Recorder rec;
    runner.game().stage().render(rec);
    for (const Recorder::Draw& d : rec.draws) {
      if (d.alpha > 0 && std::find(ids.begin(), ids.end(), d.id) == ids.end()) ids.push_back(d.id);
    }
  }
  for (auto _ : state) {
    Target t;
    for (const std::string& id : ids) {
      SDL_Surface* s = IMG_Load((kAssets + "/art/" + id + ".png").c_str());
      if (!s) continue;
      SDL_Texture* x = SDL_CreateTextureFromSurface(t.renderer, s);
      const SDL_Rect dst{0, 0, s->w, s->h};
      SDL_RenderCopy(t.renderer, x, nullptr, &dst);
      SDL_DestroyTexture(x);
      SDL_FreeSurface(s);
    }
    SDL_RenderPresent(t.renderer);
  }
}

BENCHMARK(BM_GameAdvanceOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameWalkOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartupBaselineFirstFrameArt)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps each benchmark's time per iteration so the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

// The whole game's scenario headless, shots left out: game time over the
// wall time it took, the best of three runs.
void headlessSpeed() {
  std::vector<std::string> lines;
  std::ifstream in(kScenarios + "/whole_game.scn");
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  double best = 0, gameMs = 0, wallMs = 0;
  for (int run = 0; run < 3; ++run) {
    app::HeadlessHost host(kAssets, std::nullopt);
    host.setShots(std::nullopt, true);
    std::ostringstream out, err;
    const auto t0 = std::chrono::steady_clock::now();
    game::ScenarioRunner runner(host, 1, out, err);
    const int code = runner.run(lines);
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double played = runner.game().stage().now();
    if (code != 0) {
      std::printf("headless: whole_game.scn failed (%d): %s\n", code, err.str().c_str());
      return;
    }
    if (played / wall > best) best = played / wall, gameMs = played, wallMs = wall;
  }
  std::printf("headless: whole_game.scn, %.0f s of game in %.0f ms: %.0fx real time (goal at least 1000x)\n",
              gameMs / 1000, wallMs, best);
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const char* name : kScenes) {
    const std::string n = name;
    benchmark::RegisterBenchmark(("BM_GameFrame/" + n).c_str(), [n](benchmark::State& st) {
      gameFrame(st, n);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_BareSdlReplay/" + n).c_str(), [n](benchmark::State& st) {
      bareReplay(st, n);
    })->Unit(benchmark::kMillisecond);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* a, const char* b) {
    if (reporter.ms.count(a) && reporter.ms.count(b) && reporter.ms[b] > 0) {
      std::printf("%s / %s = %.2f (%.3f ms vs %.3f ms)\n", a, b, reporter.ms[a] / reporter.ms[b],
                  reporter.ms[a], reporter.ms[b]);
    }
  };
  std::printf("The busiest frames at %dx%d, SDL's software renderer, medians of frames taken in turn:\n", kW,
              kH);
  for (const char* name : kScenes) compare(name);
  ratio("BM_StartupToFirstFrame/iterations:3", "BM_StartupBaselineFirstFrameArt/iterations:3");
  headlessSpeed();
  scenes().clear();
  benchmark::Shutdown();
  return 0;
}
