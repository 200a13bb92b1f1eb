// The renderer's decoding thread: reads and decodes art (and blurs the halo
// of a glowing image) away from the game's thread, so that no frame waits
// on a PNG. It touches nothing but the files and the jobs it is given; the
// game's thread takes the finished pixels and makes the textures. When a job
// is done it puts a wake-up event in SDL's queue, so a sleeping loop draws
// the art as soon as it is there.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/geometry.hpp"
#include "platform/sdl2/art_bank.hpp"

namespace plat {

// The halo of a glowing image, blurred from the image's alpha, and how far
// it reaches past the image (in baked pixels). `width` x `height` is the
// art's own size, which its pixels may stand for (art of one colour).
struct GlowPixels {
  Surface pixels;
  int padX = 0;
  int padY = 0;
};
GlowPixels makeGlow(const SDL_Surface& image, int width, int height, const eng::Glow& glow);

class ArtLoader {
 public:
  struct Job {
    int image = -1;
    std::optional<eng::Glow> glow;  // set: the halo, not the image itself
    bool urgent = false;            // drawn now (before the art asked ahead)
    bool maskOnly = false;          // only its hit mask is wanted: no pixels kept
  };
  struct Done {
    Job job;
    ArtBank::Decoded decoded;  // the image's own pixels (none for a halo)
    GlowPixels glow;
  };

  // `wakeEvent` is the SDL event type pushed when a job is done (0: none).
  ArtLoader(const ArtBank& bank, uint32_t wakeEvent);
  ~ArtLoader();
  ArtLoader(const ArtLoader&) = delete;
  ArtLoader& operator=(const ArtLoader&) = delete;

  void ask(Job job);
  // Forgets the jobs asked ahead that have not begun (a new plan replaces them).
  void dropAhead();
  // Decodes these images for their hit masks alone, when nothing else is
  // asked: a tap on art never drawn yet (a panel a press just opened) then
  // finds its mask known instead of decoding it on the game's thread.
  void learnMasks(std::vector<int> images);
  // The jobs finished since the last call, in the order they finished.
  std::vector<Done> take();
  // Jobs asked for art and not taken yet (queued, running or done); masks
  // being learned are not counted.
  std::size_t outstanding() const;

 private:
  void run();

  const ArtBank& bank_;
  const uint32_t wakeEvent_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> urgent_, ahead_;
  std::vector<int> masks_;  // taken from the back
  std::vector<Done> done_;
  std::size_t running_ = 0;  // art jobs (not masks) begun and not done
  bool stop_ = false;
  std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace plat
