#include <gtest/gtest.h>

#include "platform/headless/headless_platform.hpp"
#include "temp_dir.hpp"

namespace {

using testing_platform::TempDir;

TEST(HeadlessAudio, RecordsEffectNamesInOrderAndTakeClears) {
  plat::HeadlessLog log;
  plat::HeadlessAudio audio{log};
  EXPECT_GT(audio.playEffect("button"), 0);
  EXPECT_GT(audio.playEffect("Button"), 0);  // names are case-sensitive sounds
  audio.playEffect("button");
  EXPECT_EQ(audio.takeSounds(), (std::vector<std::string>{"button", "Button", "button"}));
  EXPECT_TRUE(audio.takeSounds().empty());
}

TEST(HeadlessAudio, UnknownSoundIsRefused) {
  plat::HeadlessLog log;
  plat::HeadlessAudio audio{log};
  EXPECT_EQ(audio.playEffect("no_such_sound"), 0);
  EXPECT_EQ(audio.playMusic("no_such_music", 3), 0);
  // Repeats a refused name, so three refused calls leave two log lines: one for the sound and one
  // for the music.
  audio.playEffect("no_such_sound");
  EXPECT_TRUE(audio.takeSounds().empty());
  EXPECT_FALSE(audio.musicPlaying());
  // Said once per name, to the log and not to the console.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("no_such_sound"), std::string::npos);
}

TEST(HeadlessAudio, MusicStateFollowsPlayAndStopAll) {
  plat::HeadlessLog log;
  plat::HeadlessAudio audio{log};
  EXPECT_FALSE(audio.musicPlaying());
  audio.playMusic("bgSound", 2147483647);
  EXPECT_TRUE(audio.musicPlaying());
  EXPECT_EQ(audio.music(), "bgSound");
  EXPECT_EQ(audio.musicLoops(), 2147483647);
  audio.stopAll();
  EXPECT_FALSE(audio.musicPlaying());
  EXPECT_EQ(audio.stopCount(), 1);
}

TEST(HeadlessAds, AdRunsOnlyWhenReadyAndReportsStartThenFinish) {
  plat::HeadlessAds ads;
  std::vector<std::string> events;
  // The callbacks are set before any show, as an ad that starts calls onStart, and finishAd then
  // passes its flag to onFinish.
  ads.onStart = [&] { events.push_back("start"); };
  ads.onFinish = [&](bool ok) { events.push_back(ok ? "finish ok" : "finish failed"); };
  ads.configure("1.0", "app", "zone");
  ads.show("zone");
  EXPECT_FALSE(ads.finishAd(true));  // nothing was ready to show
  ads.setReady(true);
  EXPECT_TRUE(ads.ready("zone"));
  EXPECT_FALSE(ads.ready("other zone"));
  // This show succeeds because the zone is configured and ready. It alone produces the "start"
  // event; the earlier show produced none.
  ads.show("zone");
  EXPECT_TRUE(ads.finishAd(false));
  EXPECT_FALSE(ads.finishAd(true));  // it is over
  EXPECT_EQ(events, (std::vector<std::string>{"start", "finish failed"}));
  // Counts requests, not ads that ran: the refused first show is listed too.
  EXPECT_EQ(ads.shown().size(), 2u);
}

// A real service has nothing to show before it is configured, nor where it
// does not exist.
TEST(HeadlessAds, NothingIsReadyUnconfiguredOrUnsupported) {
  plat::HeadlessAds ads;
  // Ready is set before configure and still holds afterwards, so the three conditions are
  // independent and ready needs all of them.
  ads.setReady(true);
  EXPECT_FALSE(ads.ready("zone"));
  ads.configure("1.0", "app", "zone");
  EXPECT_TRUE(ads.ready("zone"));
  ads.setSupported(false);
  EXPECT_FALSE(ads.ready("zone"));
  ads.show("zone");
  EXPECT_FALSE(ads.showing());
}

TEST(HeadlessPlatform, DeviceDefaultsAreAPhoneOnline) {
  TempDir dir;
  plat::HeadlessPlatform p(dir.path().string());
  eng::Platform device = p.platform();
  EXPECT_EQ(device.lifecycle.cpuArchitecture(), "ARM");
  auto nets = device.network.interfaces();
  ASSERT_TRUE(nets);
  ASSERT_EQ(nets->size(), 1u);
  EXPECT_TRUE((*nets)[0].active);
  p.network().setOnline(false);
  // The list is a copy taken at the time of the call, so it has to be fetched again to see the
  // change.
  nets = device.network.interfaces();
  ASSERT_TRUE(nets && nets->size() == 1);
  EXPECT_FALSE((*nets)[0].active);
  EXPECT_TRUE(device.ads.supported());
  EXPECT_TRUE(device.rating.supported());
  device.browser.open("https://example.org/a b");
  EXPECT_EQ(p.browser().opened(), (std::vector<std::string>{"https://example.org/a b"}));
}

TEST(HeadlessPlatform, RestartKeepsOnlyFlushedValuesInMemoryAndInFiles) {
  TempDir dir;
  for (bool files : {false, true}) {
    // An empty save path selects the store in memory, any other the store in files. Both must pass
    // the same steps.
    plat::HeadlessPlatform p((dir / "assets").string(), files ? (dir / "save").string() : "");
    auto& s = p.storage().open("trelvane");
    s.set("kept", eng::Value(int32_t(1)));
    ASSERT_TRUE(s.flush());
    s.set("lost", eng::Value(true));
    p.restartProcess();
    // The reference was taken before the restart and is still used, so restartProcess must keep
    // the store objects alive and only reset their contents.
    EXPECT_EQ(s.all(), (plat::Record{{"kept", eng::Value(int32_t(1))}})) << (files ? "files" : "memory");
  }
}

}  // namespace
