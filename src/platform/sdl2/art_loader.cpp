/*
 * Decodes art on one background thread and, where a job asks for it, turns the image's alpha into
 * a coloured, blurred halo. The game's thread queues work through ask() and learnMasks(); run()
 * picks one job at a time, decodes it with the lock released and leaves the result in done_, which
 * take() empties. The queues, done_, running_ and stop_ are shared under mutex_, and wake_ tells
 * the worker that one of them changed. The worker begins nothing new until the last result is
 * taken, so take() must be called regularly for the queues to move.
 */
#include "platform/sdl2/art_loader.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

constexpr std::size_t kMostDone = 1;

// One pass of a box blur of radius r along rows (step 1) or columns.
void boxBlur(std::vector<float>& a, std::vector<float>& tmp, int w, int h, int r, bool rows) {
  if (r <= 0) return;
  const int lines = rows ? h : w, len = rows ? w : h;
  const std::size_t step = rows ? 1 : std::size_t(w);
  const float inv = 1.0f / float(2 * r + 1);
  tmp.resize(std::size_t(len));
  for (int line = 0; line < lines; ++line) {
    float* p = a.data() + (rows ? std::size_t(line) * std::size_t(w) : std::size_t(line));
    // The line is copied first because the results overwrite it while the sum still needs the old
    // values.
    for (int i = 0; i < len; ++i) tmp[std::size_t(i)] = p[std::size_t(i) * step];
    float sum = 0;
    for (int i = -r; i <= r; ++i)
      if (i >= 0 && i < len) sum += tmp[std::size_t(i)];
    for (int i = 0; i < len; ++i) {
      p[std::size_t(i) * step] = sum * inv;
      const int out = i - r, in = i + r + 1;
      if (out >= 0) sum -= tmp[std::size_t(out)];
      if (in < len) sum += tmp[std::size_t(in)];
    }
  }
}

}  // namespace

// Blurred in baked pixels: the halo is drawn with the image's own transform.
GlowPixels makeGlow(const SDL_Surface& img, int width, int height, const eng::Glow& glow) {
  GlowPixels out;
  const int rx = std::max(0, int(std::lround(glow.blurX * ArtBank::kBakeScale / 2)));
  const int ry = std::max(0, int(std::lround(glow.blurY * ArtBank::kBakeScale / 2)));
  const int passes = std::clamp(glow.quality, 1, 3);
  // Each pass spreads the alpha by one radius, and the extra pixel keeps a clear border: 3 passes
  // of radius 6 pad by 19.
  out.padX = passes * rx + 1;
  out.padY = passes * ry + 1;
  const int w = width + 2 * out.padX, h = height + 2 * out.padY;
  std::vector<float> a(std::size_t(w) * std::size_t(h), 0.0f), tmp;
  const auto* src = static_cast<const uint8_t*>(img.pixels);
  // Art of one colour is kept as one pixel: its alpha stands for all of it.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      a[std::size_t(y + out.padY) * std::size_t(w) + std::size_t(x + out.padX)] =
          float(src[std::ptrdiff_t(y * img.h / height) * img.pitch + (x * img.w / width) * 4 + 3]) / 255.0f;
  for (int p = 0; p < passes; ++p) {
    boxBlur(a, tmp, w, h, rx, true);
    boxBlur(a, tmp, w, h, ry, false);
  }
  out.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  // The padding is already set here, so callers must test the pixels themselves.
  if (!out.pixels) return out;
  const eng::Color c = eng::Color::rgb(glow.color);
  // Strength multiplies before the cap at 1, opacity after it: blurred alpha 0.5 at strength 3 and
  // opacity 0.5 gives 128.
  const float opacity = std::clamp(glow.alpha, 0.0f, 1.0f);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = static_cast<uint8_t*>(out.pixels->pixels) + std::ptrdiff_t(y) * out.pixels->pitch;
    for (int x = 0; x < w; ++x) {
      const float v =
          std::min(1.0f, a[std::size_t(y) * std::size_t(w) + std::size_t(x)] * std::max(0.0f, glow.strength));
      row[x * 4 + 0] = c.r;
      row[x * 4 + 1] = c.g;
      row[x * 4 + 2] = c.b;
      row[x * 4 + 3] = uint8_t(std::lround(v * opacity * 255.0f));
    }
  }
  return out;
}

ArtLoader::ArtLoader(const ArtBank& bank, uint32_t wakeEvent)
    : bank_(bank), wakeEvent_(wakeEvent), thread_([this] { run(); }) {}

ArtLoader::~ArtLoader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, or the worker could miss the wake-up between its test and its sleep. A
    // decode under way is finished before join() returns; queued jobs are dropped.
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ArtLoader::ask(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    (job.urgent ? urgent_ : ahead_).push_back(std::move(job));
  }
  wake_.notify_one();
}

void ArtLoader::dropAhead() {
  std::lock_guard<std::mutex> lock(mutex_);
  ahead_.clear();
}

void ArtLoader::learnMasks(std::vector<int> images) {
  // The worker pops from the back, so reversing keeps the caller's order. The new list replaces
  // whatever was left of the old one.
  std::reverse(images.begin(), images.end());
  {
    std::lock_guard<std::mutex> lock(mutex_);
    masks_ = std::move(images);
  }
  wake_.notify_one();
}

std::vector<ArtLoader::Done> ArtLoader::take() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Done> out;
  out.swap(done_);
  // The worker may be asleep with jobs queued, held back only by the result just taken.
  if (!out.empty()) wake_.notify_one();
  return out;
}

std::size_t ArtLoader::outstanding() const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto art = std::count_if(done_.begin(), done_.end(), [](const Done& d) { return !d.job.maskOnly; });
  return urgent_.size() + ahead_.size() + running_ + std::size_t(art);
}

void ArtLoader::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // Finished pixels wait for the game's thread to make them textures; a
    // pile of them would cost more memory than the textures themselves.
    wake_.wait(lock, [this] {
      return stop_ || (done_.size() < kMostDone && (!urgent_.empty() || !ahead_.empty() || !masks_.empty()));
    });
    if (stop_) return;
    Done d;
    if (!urgent_.empty() || !ahead_.empty()) {
      std::deque<Job>& queue = urgent_.empty() ? ahead_ : urgent_;
      d.job = std::move(queue.front());
      queue.pop_front();
      ++running_;
    } else {
      d.job = {masks_.back(), std::nullopt, false, true};
      masks_.pop_back();
    }
    lock.unlock();
    d.decoded = bank_.decode(d.job.image);
    // A broken file skips the halo but is still handed back, with its error.
    if (d.job.glow && d.decoded.pixels) {
      d.glow = makeGlow(*d.decoded.pixels, bank_.width(d.job.image), bank_.height(d.job.image), *d.job.glow);
      d.decoded.pixels.reset();  // only the halo was asked for
    }
    if (d.job.maskOnly) d.decoded.pixels.reset();
    lock.lock();
    // Changed under the same lock as done_, so outstanding() never misses the job or counts it
    // twice.
    if (!d.job.maskOnly) --running_;
    done_.push_back(std::move(d));
    if (wakeEvent_ != 0) {
      SDL_Event e{};
      e.type = wakeEvent_;
      SDL_PushEvent(&e);
    }
  }
}

}  // namespace plat
