/*
 * Records play requests instead of sounding them; an unknown name returns 0 and leaves the sounds,
 * music and handle counter unchanged.
 */
#include "platform/headless/headless_audio.hpp"

#include "platform/sound_files.hpp"

namespace plat {

bool HeadlessAudio::known(const std::string& name) {
  for (const SoundFile& s : kSoundFiles)
    if (s.name == name) return true;
  // insert() reports true only for a new name, so repeated requests log one line.
  if (reported_.insert(name).second) log_.warn("audio: no sound named \"" + name + "\"");
  return false;
}

int HeadlessAudio::playEffect(const std::string& name) {
  if (!known(name)) return 0;
  sounds_.push_back(name);
  return nextHandle_++;
}

int HeadlessAudio::playMusic(const std::string& name, int loops) {
  if (!known(name)) return 0;
  music_ = name;
  loops_ = loops;
  musicOn_ = true;
  return nextHandle_++;
}

void HeadlessAudio::stopAll() {
  // music_ and loops_ keep their values.
  musicOn_ = false;
  ++stops_;
}

std::vector<std::string> HeadlessAudio::takeSounds() {
  std::vector<std::string> out;
  out.swap(sounds_);
  return out;
}

}  // namespace plat
