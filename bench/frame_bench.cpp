// What one frame of the busiest screen costs (advance + draw at 1600 x 960
// with SDL's software renderer), next to the limit: the same textures drawn
// straight with SDL and nothing else. And what start-up costs up to the first
// presented frame, next to decoding and drawing that frame's art alone.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

// An offscreen software target the size of a 2x phone screen.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// The room screen with the map intro over it and the sound panel sliding in:
// the most the game draws at once so far.
struct BusyGame {
  app::HeadlessHost host{kAssets, std::nullopt};
  std::ostringstream out, err;
  game::ScenarioRunner runner{host, 1, out, err};
  BusyGame() {
    const char* lines[] = {"wait 13500", "tap play_btn", "wait 6600", "tap story.next_btn",
                           "wait 1500",  "tap mute_btn", "wait 100"};
    int n = 0;
    for (const char* l : lines) runner.step(l, ++n);
  }
  eng::Stage& stage() { return runner.game().stage(); }
};

// Records what the engine asks to draw, to replay it without the engine.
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

void BM_GameFrame(benchmark::State& state) {
  BusyGame g;
  Target t;
  plat::FontSet fonts(kAssets + "/fonts");
  plat::SdlRenderer drawer(t.renderer, g.host.device().images(), fonts);
  g.stage().render(drawer);  // art is read on first use: time the steady state
  for (auto _ : state) {
    g.stage().advance(1000.0 / 30);
    g.stage().render(drawer);
    SDL_RenderPresent(t.renderer);
    benchmark::ClobberMemory();
  }
}

// The engine's share of a frame: timelines, tweens and timers, no drawing.
void BM_GameAdvanceOnly(benchmark::State& state) {
  BusyGame g;
  for (auto _ : state) {
    g.stage().advance(1000.0 / 30);
    benchmark::ClobberMemory();
  }
}

// The engine's drawing walk alone, handing leaves to a renderer that keeps them.
void BM_GameWalkOnly(benchmark::State& state) {
  BusyGame g;
  Recorder rec;
  for (auto _ : state) {
    g.stage().render(rec);
    benchmark::DoNotOptimize(rec.draws.data());
  }
}

void BM_DirectSdlBaseline(benchmark::State& state) {
  BusyGame g;
  Recorder rec;
  g.stage().render(rec);
  Target t;
  // The same images as textures, drawn with the same transforms.
  std::map<std::string, SDL_Texture*> tex;
  std::map<std::string, eng::Vec2> size;
  for (const Recorder::Draw& d : rec.draws) {
    if (tex.count(d.id)) continue;
    SDL_Surface* s = IMG_Load((kAssets + "/art/" + d.id + ".png").c_str());
    tex[d.id] = s ? SDL_CreateTextureFromSurface(t.renderer, s) : nullptr;
    size[d.id] = s ? eng::Vec2{s->w / 2.0f, s->h / 2.0f} : eng::Vec2{};
    if (s) SDL_FreeSurface(s);
  }
  const float sx = kW / 800.0f, sy = kH / 480.0f;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 255);
    SDL_RenderClear(t.renderer);
    for (const Recorder::Draw& d : rec.draws) {
      SDL_Texture* x = tex[d.id];
      if (!x) continue;
      eng::Vec2 sz = size[d.id];
      eng::Vec2 p[4] = {d.m.apply({0, 0}), d.m.apply({sz.x, 0}), d.m.apply({sz.x, sz.y}),
                        d.m.apply({0, sz.y})};
      const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      SDL_Vertex v[4];
      for (int i = 0; i < 4; ++i) {
        v[i].position = {p[i].x * sx, p[i].y * sy};
        v[i].color = {255, 255, 255, Uint8(d.alpha * 255)};
        v[i].tex_coord = {uv[i][0], uv[i][1]};
      }
      const int idx[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(t.renderer, x, v, 4, idx, 6);
    }
    SDL_RenderPresent(t.renderer);
    benchmark::ClobberMemory();
  }
  for (auto& [id, x] : tex) {
    if (x) SDL_DestroyTexture(x);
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

BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectSdlBaseline)->Unit(benchmark::kMillisecond);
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

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* a, const char* b) {
    if (reporter.ms.count(a) && reporter.ms.count(b) && reporter.ms[b] > 0) {
      std::printf("%s / %s = %.2f (%.3f ms vs %.3f ms)\n", a, b, reporter.ms[a] / reporter.ms[b],
                  reporter.ms[a], reporter.ms[b]);
    }
  };
  ratio("BM_GameFrame", "BM_DirectSdlBaseline");
  ratio("BM_StartupToFirstFrame/iterations:3", "BM_StartupBaselineFirstFrameArt/iterations:3");
  benchmark::Shutdown();
  return 0;
}
