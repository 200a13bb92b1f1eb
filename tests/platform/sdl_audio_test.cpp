// The desktop's sound on a machine without a usable audio device: the game
// runs silent and says so in one line of its own, with nothing from the
// sound libraries before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/sdl2/sdl_audio.hpp"

namespace {

class NoDevice : public ::testing::TestWithParam<const char*> {};

TEST_P(NoDevice, OnlyTheGamesOwnLineShows) {
  // "alsa" has no card here; a driver SDL does not know fails earlier.
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string restore = before ? before : "";
  setenv("SDL_AUDIODRIVER", GetParam(), 1);
  testing::internal::CaptureStderr();
  bool device = false;
  {
    plat::SdlAudio audio("no-sounds");
    device = audio.hasDevice();
  }
  const std::string err = testing::internal::GetCapturedStderr();
  setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
  if (device) GTEST_SKIP() << "this machine has a working " << GetParam() << " device";
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("audio: ", 0), 0u) << err;
}

INSTANTIATE_TEST_SUITE_P(SdlAudio, NoDevice, ::testing::Values("alsa", "no_such_driver"));

}  // namespace
