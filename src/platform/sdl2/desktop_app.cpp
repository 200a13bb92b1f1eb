#include "platform/sdl2/desktop_app.hpp"

#include <SDL.h>
#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/sdl2/pointer_map.hpp"
#include "platform/sdl2/process_age.hpp"

namespace plat {

namespace {

constexpr double kMaxStepMs = 250;  // a stall is not replayed as a burst
constexpr double kEarlyMs = 1;      // a display frame may begin this much early
constexpr int kLongestSleepMs = 60000;
constexpr double kCursorPatienceMs = 300;  // the pointer's shape may lag art being decoded

// Listeners may replace themselves while they run; call a copy.
template <class F, class... A>
void raise(const F& listener, A&&... args) {
  if (!listener) return;
  F copy = listener;
  copy(std::forward<A>(args)...);
}

// A hidden window is not drawn: presenting into it can block for good.
bool isHidden(SDL_Window* w) {
  return SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
}

bool overHandCursor(const eng::Stage& stage, eng::Vec2 p) {
  for (const eng::Clip* c = stage.hitTest(p); c; c = c->parent())
    if (c->handCursor) return true;
  return false;
}

// What --trace-costs prints at exit: the most art each screen held, and how
// long the drawn frames took (the whole turn: events, advance, draw, present).
class Costs {
 public:
  // What a frame's draws cost a renderer that fills every pixel: how many
  // there were and how many outputs' worth of pixels they covered.
  struct Fill {
    std::size_t draws = 0;
    float screens = 0, blended = 0, filtered = 0;
  };
  static constexpr std::size_t kSlowest = 5;  // slow frames told at exit

  static Fill fillOf(const std::vector<SdlRenderer::SdlCall>& calls, int w, int h) {
    Fill f;
    const float whole = float(w) * float(h);
    for (const SdlRenderer::SdlCall& c : calls) {
      float l = 0, t = 0, r = 0, b = 0;
      if (c.kind == SdlRenderer::SdlCall::Copy) {
        l = c.dst[0], t = c.dst[1], r = c.dst[0] + c.dst[2], b = c.dst[1] + c.dst[3];
      } else if (c.kind == SdlRenderer::SdlCall::Geometry) {
        l = t = 1e30f, r = b = -1e30f;
        for (const auto& p : c.corners)
          l = std::min(l, p[0]), t = std::min(t, p[1]), r = std::max(r, p[0]), b = std::max(b, p[1]);
      } else {
        continue;
      }
      const float area = std::max(0.0f, std::min(r, float(w)) - std::max(l, 0.0f)) *
                         std::max(0.0f, std::min(b, float(h)) - std::max(t, 0.0f)) / whole;
      ++f.draws;
      f.screens += area;
      if (c.blend != 0) f.blended += area;
      if (!c.nearest) f.filtered += area;
    }
    return f;
  }

  // The turn's time, and of it the textures made, the drawing and the present;
  // the frame's draws are looked at only when it is among the slowest.
  void frame(double ms, double at, const std::string& screen, std::size_t made, double makeMs, double drawMs,
             double presentMs, const std::vector<SdlRenderer::SdlCall>& calls, SDL_Renderer* target) {
    frames_.push_back(float(ms));
    if (worst_.size() >= kSlowest && float(ms) <= worst_.back().ms) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target, &w, &h);
    worst_.push_back({float(ms), float(at / 1000), screen, made, float(makeMs), float(drawMs),
                      float(presentMs), fillOf(calls, std::max(w, 1), std::max(h, 1))});
    std::sort(worst_.begin(), worst_.end(), [](const Slow& a, const Slow& b) { return a.ms > b.ms; });
    if (worst_.size() > kSlowest) worst_.pop_back();
  }
  void art(const std::string& screen, const SdlRenderer::Resident& r) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const auto& h) { return h.first == screen; });
    if (it == held_.end()) it = held_.insert(held_.end(), {screen, {}});
    it->second.images = std::max(it->second.images, r.images);
    it->second.bytes = std::max(it->second.bytes, r.bytes);
  }
  void print(std::ostream& out) const {
    char line[320];
    for (const auto& [screen, h] : held_) {
      std::snprintf(line, sizeof line, "art %s: at most %zu images resident, %.1f MiB of textures",
                    screen.c_str(), h.images, double(h.bytes) / 1048576.0);
      out << line << "\n";
    }
    std::vector<float> f = frames_;
    std::sort(f.begin(), f.end());
    auto at = [&](double q) { return f.empty() ? 0.0 : double(f[std::size_t(q * double(f.size() - 1))]); };
    auto over = [&](float ms) { return f.end() - std::upper_bound(f.begin(), f.end(), ms); };
    std::snprintf(line, sizeof line,
                  "frames %zu drawn: p50 %.1f ms, p99 %.1f ms, worst %.1f ms; %td over 50 ms, %td over "
                  "33.3 ms, %td over 16.7 ms",
                  f.size(), at(0.5), at(0.99), f.empty() ? 0.0 : double(f.back()), over(50), over(33.3f),
                  over(16.7f));
    out << line << "\n";
    for (const Slow& w : worst_) {
      std::snprintf(
          line, sizeof line,
          "slow frame %.1f ms at %.1f s on %s: %zu textures made in %.1f ms, drawn in %.1f ms, "
          "presented in %.1f ms; %zu draws over %.1f screens of pixels (%.1f blended, %.1f filtered)",
          w.ms, w.at, w.screen.c_str(), w.made, w.makeMs, w.drawMs, w.presentMs, w.fill.draws, w.fill.screens,
          w.fill.blended, w.fill.filtered);
      out << line << "\n";
    }
    out.flush();
  }

 private:
  struct Slow {
    float ms, at;
    std::string screen;
    std::size_t made;
    float makeMs, drawMs, presentMs;
    Fill fill;
  };
  std::vector<Slow> worst_;
  struct Held {
    std::size_t images = 0, bytes = 0;
  };
  std::vector<float> frames_;
  std::vector<std::pair<std::string, Held>> held_;  // in the order first shown
};

class Loop {
 public:
  Loop(eng::Game& game, DesktopPlatform& p, Autopilot* autopilot, EventEar* ear, bool traceCosts)
      : game_(game), p_(p), autopilot_(autopilot), ear_(ear), traceCosts_(traceCosts) {}
  int run();
  // The window first shows the black it opens on, presented at once: the
  // first screen's picture follows as soon as its art is handed over.
  // Drawing it first would keep the window unpresented while the art is
  // made and the GPU driver readies its routines for it.
  void showBlack();

 private:
  double sinceExec() const {
    return msSinceExec().value_or(double(SDL_GetPerformanceCounter() - p_.startedAt()) * 1000.0 /
                                  double(SDL_GetPerformanceFrequency()));
  }
  void handle(const SDL_Event& e) {
    take(e);
    if (ear_) ear_->heard(e);
  }
  void take(const SDL_Event& e);
  void updateCursor();
  double displayFrameMs() const;
  eng::Vec2 toStage(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(p_.window(), &w, &h);
    return windowToStage(float(x), float(y), w, h);
  }

  eng::Game& game_;
  DesktopPlatform& p_;
  Autopilot* autopilot_;
  EventEar* ear_;
  bool traceCosts_;
  Costs costs_;
  std::vector<SdlRenderer::SdlCall> calls_;  // the frame's draws, when its costs are traced
  bool quit_ = false;
  bool firstShown_ = false;  // the window's first frame, plain black
  bool redraw_ = true;       // the window needs its picture again, changed or not
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  bool mouseMoved_ = false;
  double movedAt_ = 0;  // SDL's ms, when the pointer first moved since its shape was set
  int mouseX_ = 0, mouseY_ = 0;
  bool handShown_ = false;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
};

void Loop::take(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
    redraw_ = true;
  if (p_.lifecycle().handle(e, game_.events())) {
    quit_ = true;
    return;
  }
  eng::Stage& stage = game_.stage();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        stage.pointerDown(toStage(e.button.x, e.button.y));
      else
        stage.pointerUp(toStage(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (!mouseMoved_) movedAt_ = double(SDL_GetTicks64());
      mouseMoved_ = true;
      mouseX_ = e.motion.x;
      mouseY_ = e.motion.y;
      break;
    case SDL_FINGERDOWN:
      if (fingerDown_) break;  // only the first finger down is the pointer
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      stage.pointerDown(touchToStage(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      stage.pointerUp(touchToStage(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      eng::KeyPress key;
      key.code = e.key.keysym.sym;
      key.name = SDL_GetKeyName(e.key.keysym.sym);
      const SDL_Scancode sc = e.key.keysym.scancode;
      key.back = sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK;
      raise(game_.events().keyDown, key);
      break;
    }
    default:
      break;
  }
}

// One hit test per frame at most, however many motion events came in. While
// the decoding thread is at work (a screen just opened), the pointer's shape
// waits a moment: a hit test on art not decoded yet would decode it here, on
// the game's thread, a second time.
void Loop::updateCursor() {
  if (!mouseMoved_ || !arrow_ || !hand_) return;
  if (p_.renderer()->decoding() && double(SDL_GetTicks64()) - movedAt_ < kCursorPatienceMs) return;
  mouseMoved_ = false;
  const bool hand = overHandCursor(game_.stage(), toStage(mouseX_, mouseY_));
  if (hand == handShown_) return;
  handShown_ = hand;
  SDL_SetCursor(hand ? hand_ : arrow_);
}

void Loop::showBlack() {
  SDL_SetRenderDrawColor(p_.sdlRenderer(), 0, 0, 0, 255);
  SDL_RenderClear(p_.sdlRenderer());
  SDL_RenderPresent(p_.sdlRenderer());
  firstShown_ = true;
  p_.log().warn("first frame presented after " + std::to_string(long(sinceExec() + 0.5)) + " ms");
}

// The display's frame time; 60 Hz where the display does not say.
double Loop::displayFrameMs() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(p_.window(), &mode) == 0 && mode.refresh_rate > 0)
    return 1000.0 / mode.refresh_rate;
  return 1000.0 / 60;
}

// Each turn: the autopilot, the events, the stage advanced by the real time
// gone, and a frame drawn only when the picture changed, no sooner than one
// display frame after the last. Then it sleeps until an event or the next
// thing due: the stage's next change (a timer, a timeline frame, the next
// display frame while a tween runs), the next draw, the network's next look.
int Loop::run() {
  const double toMs = 1000.0 / double(SDL_GetPerformanceFrequency());
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  raise(game_.events().invoke);

  eng::Stage& stage = game_.stage();
  const uint64_t began = SDL_GetPerformanceCounter();
  auto clock = [&] { return double(SDL_GetPerformanceCounter() - began) * toMs; };
  const double frameMs = displayFrameMs();
  bool pictureShown = false;  // the first screen's first picture
  double last = 0;            // when the stage was last advanced
  double sleptMs = 0;         // of the time since, how much was spent asleep
  double drawnAt = -1e9;      // when the last presented frame was begun
  uint64_t drawn = 0;         // its picture
  while (!quit_) {
    const double turn = clock();
    const std::size_t madeBefore = traceCosts_ ? p_.renderer()->texturesMade() : 0;
    if (autopilot_ && !autopilot_->act(turn)) break;
    SDL_Event e;
    while (!quit_ && SDL_PollEvent(&e)) handle(e);
    if (quit_ || p_.lifecycle().exitRequested()) break;

    const double madeFrom = clock();
    if (p_.renderer()->takeDecoded()) redraw_ = true;  // art a frame went without
    const double makeMs = clock() - madeFrom;

    const double now = clock();
    const double realMs = now - last;
    last = now;
    stage.advance(std::min(realMs, sleptMs + kMaxStepMs));
    if (p_.network().changed(realMs)) raise(game_.events().networkChange);
    if (p_.lifecycle().exitRequested()) break;

    const bool hidden = isHidden(p_.window());
    bool waiting = false;  // a changed picture waits for its display frame
    if (!hidden && !firstShown_) {
      showBlack();
      continue;  // the picture is owed: no sleep before it
    } else if (!hidden) {
      const uint64_t picture = stage.pictureStamp();
      if (picture != drawn || redraw_) {
        if (now - drawnAt >= frameMs - kEarlyMs) {
          drawnAt = now;
          drawn = picture;
          redraw_ = false;
          // The first picture waits for its art: the window goes from black to
          // the whole picture.
          p_.renderer()->setWaitForArt(!pictureShown);
          const double drawFrom = clock();
          if (traceCosts_) {
            calls_.clear();
            p_.renderer()->recordCalls(&calls_);
          }
          stage.render(*p_.renderer());
          p_.renderer()->recordCalls(nullptr);
          p_.renderer()->setWaitForArt(false);
          const double presentFrom = clock();
          SDL_RenderPresent(p_.sdlRenderer());
          if (traceCosts_)
            costs_.frame(clock() - turn, turn, stage.root() ? stage.root()->currentLabel() : "",
                         p_.renderer()->texturesMade() - madeBefore, makeMs, presentFrom - drawFrom,
                         clock() - presentFrom, calls_, p_.sdlRenderer());
          if (!pictureShown) {
            pictureShown = true;
            // Start-up is over: the decoding thread's spare time goes to the
            // hit masks of the art to come.
            p_.renderer()->learnMasks();
            if (traceCosts_)
              std::cout << "first picture presented after " << long(sinceExec() + 0.5) << " ms" << std::endl;
          }
        } else {
          waiting = true;
        }
      }
    }

    // After the frame: what it drew is being decoded by now, and the
    // pointer's shape waits for it rather than decode it again here.
    updateCursor();
    if (traceCosts_ && stage.root()) costs_.art(stage.root()->currentLabel(), p_.renderer()->resident());

    const double nextFrame = hidden ? now + frameMs : std::max(now, drawnAt + frameMs);
    double wake = now + (stage.nextChangeAt() - stage.now());
    if (wake <= now || waiting) wake = std::max(wake, nextFrame);
    if (autopilot_) wake = std::min(wake, autopilot_->nextActAt());
    // Art a still screen no longer shows is let go on time all the same.
    if (const int64_t letGoIn = p_.renderer()->letGoIdle(); letGoIn >= 0)
      wake = std::min(wake, now + double(letGoIn));
    wake = std::min(wake, now + p_.network().untilNextLook());
    const double sleep = std::ceil(wake - clock());
    if (sleep >= 1) {
      const double from = clock();
      if (SDL_WaitEventTimeout(&e, int(std::min(sleep, double(kLongestSleepMs))))) handle(e);
      sleptMs = clock() - from;
    } else {
      sleptMs = 0;
    }
  }

  p_.lifecycle().leave(game_.events());  // the game's own exit also gets its last save
  if (traceCosts_) costs_.print(std::cout);
  SDL_SetCursor(SDL_GetDefaultCursor());
  if (arrow_) SDL_FreeCursor(arrow_);
  if (hand_) SDL_FreeCursor(hand_);
  return 0;
}

unsigned usableCores() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

// The first screen's art, decoded on threads of its own while the window
// and its renderer open (most of start-up), then handed over as textures:
// the first frame then has only to draw.
class FirstLook {
 public:
  FirstLook(const eng::Stage& stage, const ArtBank& art) : art_(art) {
    struct Seen final : eng::Renderer {
      std::vector<std::string> ids;
      void begin() override {}
      void drawImage(const std::string& id, const eng::Affine&, float alpha, const eng::Glow*) override {
        if (alpha > 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
      }
      void drawText(const std::string&, const eng::TextStyle&, const eng::Rect&, const eng::Affine&,
                    float) override {}
      void pushClip(const eng::Rect&) override {}
      void popClip() override {}
      void end() override {}
    } seen;
    stage.render(seen);
    for (const std::string& id : seen.ids) {
      const int i = art_.indexOf(id);
      if (i >= 0 && !art_.broken(i)) jobs_.push_back({i, {}});
    }
    // A core is left to the window's opening: the GPU driver readies its
    // routines meanwhile, and a phone has few cores to share.
    const unsigned n = std::clamp(usableCores(), 2u, 4u) - 1;
    try {
      for (unsigned k = 0; k < n && k < jobs_.size(); ++k) threads_.emplace_back([this] { run(); });
    } catch (const std::system_error&) {
      // No thread to be had: what is left is decoded when handed over.
    }
  }
  ~FirstLook() { join(); }

  void handTo(SdlRenderer& r) {
    run();  // what is left is shared with the threads
    join();
    for (Job& j : jobs_) r.adopt(j.image, std::move(j.decoded));
    jobs_.clear();
  }

 private:
  struct Job {
    int image;
    ArtBank::Decoded decoded;
  };
  void run() {
    for (std::size_t k; (k = next_++) < jobs_.size();) jobs_[k].decoded = art_.decode(jobs_[k].image);
  }
  void join() {
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }

  const ArtBank& art_;
  std::vector<Job> jobs_;
  std::atomic<std::size_t> next_{0};
  std::vector<std::thread> threads_;
};

}  // namespace

int runDesktop(eng::Game& game, DesktopPlatform& platform, const DesktopOptions& options,
               Autopilot* autopilot, EventEar* ear) {
  FirstLook first(game.stage(), platform.images());
  if (!platform.openWindow(options)) return 1;
  Loop loop(game, platform, autopilot, ear, options.traceCosts);
  if (!isHidden(platform.window())) loop.showBlack();
  first.handTo(*platform.renderer());
  if (options.traceLifecycle)
    platform.lifecycle().trace = [](const char* line) { std::cout << line << std::endl; };
  const int code = loop.run();
  platform.closeWindow();
  return code;
}

}  // namespace plat
