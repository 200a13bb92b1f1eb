#include "app/headless_host.hpp"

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

}  // namespace app
