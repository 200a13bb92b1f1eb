#include "app/headless_host.hpp"

#include <filesystem>

namespace app {

namespace {

eng::Platform withAudio(eng::Platform p, eng::Audio& audio) {
  return eng::Platform{audio, p.storage, p.lifecycle, p.network, p.browser, p.ads, p.rating, p.log};
}

}  // namespace

HeadlessHost::HeadlessHost(const std::string& assetDir, std::optional<std::string> saveDir)
    : device_(assetDir, saveDir.value_or("")),
      audio_(device_.audio()),
      platform_(withAudio(device_.platform(), audio_)) {}

bool HeadlessHost::shot(const eng::Stage& stage, const std::string& pngPath) {
  if (skipShots_) return true;
  std::filesystem::path out(pngPath);
  if (shotsDir_ && out.is_relative()) out = std::filesystem::path(*shotsDir_) / out;
  return device_.shot(stage, out.string());
}

}  // namespace app
