#include "platform/sdl2/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/sound_files.hpp"

namespace plat {

namespace {

// While alive, the process's stderr goes nowhere. The sound libraries below
// SDL print lines of their own when there is no device (ALSA about eight,
// through its own error handler rather than SDL's log), ahead of the one
// clear line that we log from SDL's error text afterwards.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && sink >= 0) ::dup2(sink, STDERR_FILENO);
    if (sink >= 0) ::close(sink);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path soundDir, eng::Log& log) : dir_(std::move(soundDir)), log_(log) {
  bool system = false, opened = false;
  {
    const QuietStderr quiet;
    system = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    opened = system && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  }
  if (!system) {
    log_.warn(std::string("audio: no audio system (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  if (!opened) {
    log_.warn(std::string("audio: cannot open the audio device (") + Mix_GetError() +
              "); the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  device_ = true;
}

SdlAudio::~SdlAudio() {
  if (!device_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [n, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  for (auto& [n, m] : music_)
    if (m) Mix_FreeMusic(m);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::fileOf(const std::string& name) {
  for (const SoundFile& s : kSoundFiles)
    if (s.name == name) return (dir_ / s.file).string();
  if (!reported_[name]) {
    reported_[name] = true;
    log_.warn("audio: no sound named \"" + name + "\"");
  }
  return {};
}

// Sounds load on first use; a file that fails is reported once and stays silent.
Mix_Chunk* SdlAudio::chunk(const std::string& name, const std::string& file) {
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(file.c_str());
  if (!c) log_.warn("audio: cannot load \"" + name + "\" from " + file + ": " + Mix_GetError());
  chunks_[name] = c;
  return c;
}

Mix_Music* SdlAudio::music(const std::string& name, const std::string& file) {
  auto it = music_.find(name);
  if (it != music_.end()) return it->second;
  Mix_Music* m = Mix_LoadMUS(file.c_str());
  if (!m) log_.warn("audio: cannot load \"" + name + "\" from " + file + ": " + Mix_GetError());
  music_[name] = m;
  return m;
}

int SdlAudio::playEffect(const std::string& name) {
  const std::string file = fileOf(name);
  if (file.empty()) return 0;
  if (device_) {
    if (Mix_Chunk* c = chunk(name, file)) {
      // Every channel busy: the oldest effect gives way, as a new one must start.
      if (Mix_PlayChannel(-1, c, 0) < 0) {
        const int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) Mix_PlayChannel(oldest, c, 0);
      }
    }
  }
  return nextHandle_++;
}

int SdlAudio::playMusic(const std::string& name, int loops) {
  const std::string file = fileOf(name);
  if (file.empty()) return 0;
  musicOn_ = true;
  musicReal_ = false;
  if (device_) {
    if (Mix_Music* m = music(name, file)) {
      // The mixer counts plays the same way the game does; INT_MAX means forever.
      const int plays = loops >= INT_MAX ? -1 : std::max(1, loops);
      musicReal_ = Mix_PlayMusic(m, plays) == 0;
    }
  }
  return nextHandle_++;
}

void SdlAudio::stopAll() {
  musicOn_ = false;
  musicReal_ = false;
  if (!device_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
}

bool SdlAudio::musicPlaying() const {
  if (musicReal_) return Mix_PlayingMusic() != 0;
  return musicOn_;
}

}  // namespace plat
