/*
 * Looks up each sound name in the shared table and hands the matching file name to the page's
 * glue, which does the playing; an unknown name never reaches the page.
 */
#include "platform/web/web_audio.hpp"

#include "platform/sound_files.hpp"
#include "platform/web/web_js.hpp"

namespace web {

WebAudio::WebAudio(eng::Log& log) : log_(log) {
  for (const plat::SoundFile& s : plat::kSoundFiles)
    if (s.name != "bgSound") tv_audio_known(std::string(s.file).c_str());
}

std::string WebAudio::fileOf(const std::string& name) {
  for (const plat::SoundFile& s : plat::kSoundFiles)
    if (s.name == name) return std::string(s.file);
  if (reported_.insert(name).second) log_.warn("sound: no sound called \"" + name + "\"");
  return {};
}

int WebAudio::playEffect(const std::string& name) {
  const std::string file = fileOf(name);
  if (file.empty()) return 0;
  tv_audio_effect(file.c_str());
  // Effects and music number their handles from one counter starting at 1, which keeps 0 for a
  // sound that was not found.
  return nextHandle_++;
}

int WebAudio::playMusic(const std::string& name, int loops) {
  const std::string file = fileOf(name);
  if (file.empty()) return 0;
  musicOn_ = true;
  // A count of 0 or -1 reaches the page as 1.
  tv_audio_music(file.c_str(), loops < 1 ? 1 : loops);
  return nextHandle_++;
}

void WebAudio::stopAll() {
  musicOn_ = false;
  tv_audio_stop();
}

}  // namespace web
