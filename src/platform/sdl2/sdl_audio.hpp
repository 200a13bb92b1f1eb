// Sound through SDL2_mixer: effects as chunks on many channels so they
// overlap, the music as a looping stream. Without an audio device (as on a
// build server) or without a sound file, the game runs silent after one
// console line, and musicPlaying() reports what the game asked for, so the
// game behaves the same with or without sound.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/platform.hpp"
#include "platform/stderr_log.hpp"

typedef struct Mix_Chunk Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace plat {

class SdlAudio final : public eng::Audio {
 public:
  static constexpr int kChannels = 32;

  // Opens the default audio device; failure leaves the game silent.
  explicit SdlAudio(std::filesystem::path soundDir, eng::Log& log = stderrLog());
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int playEffect(const std::string& name) override;
  int playMusic(const std::string& name, int loops) override;
  void stopAll() override;
  bool musicPlaying() const override;

  bool hasDevice() const { return device_; }

 private:
  // The file of a library sound, or "" (reported once) for an unknown name.
  std::string fileOf(const std::string& name);
  Mix_Chunk* chunk(const std::string& name, const std::string& file);
  Mix_Music* music(const std::string& name, const std::string& file);

  std::filesystem::path dir_;
  eng::Log& log_;
  bool device_ = false;
  bool musicOn_ = false;    // the game's view: a piece was started and not stopped
  bool musicReal_ = false;  // ... and it really plays through the device
  int nextHandle_ = 1;
  std::map<std::string, Mix_Chunk*> chunks_;  // null entries: tried and failed
  std::map<std::string, Mix_Music*> music_;
  std::map<std::string, bool> reported_;
};

}  // namespace plat
