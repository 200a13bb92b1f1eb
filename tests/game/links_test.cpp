// The walkthrough button and the watch-video panel, the video advert before
// the walkthrough page, the rating service and buttons, and the final page's
// links, played by taps; the headless device plays the advert network and
// the rating service, and its browser writes down every page it opens.
#include <filesystem>

#include "game/links/settings.hpp"
#include "session.hpp"

namespace testing_game {
namespace {

namespace fs = std::filesystem;

// The address of a page of the game's own, as the device's browser gets it.
std::string shippedPage(const std::string& file) {
  return "file://" +
         fs::absolute(fs::path(TRELVANE_TEST_ASSETS) / "pages" / file).lexically_normal().string();
}

// A game in room 1 after the map intro, with the clock running.
void inRoom(Session& s, const std::string& device = "") {
  if (!device.empty()) s.run(device + "\nrestart");
  s.toRoom1();
  s.run("wait 5700");
}

// The clock counts while `ms` pass: how many seconds it added.
int countedOver(Session& s, int ms) {
  const int before = s.dump()["root"]["timerunss"];
  s.run("wait " + std::to_string(ms));
  return int(s.dump()["root"]["timerunss"]) - before;
}

json pagesOpened(Session& s) {
  return s.dump()["browser"];
}

// The panel is open and holds the game: no clock, no music.
void expectHeld(Session& s, const std::string& when) {
  EXPECT_TRUE(s.probe("watch_vid")["visible"]) << when;
  EXPECT_TRUE(s.dump()["MyVar"]["Hint_clicked"]) << when;
  EXPECT_FALSE(s.dump()["music"]) << when;
  EXPECT_EQ(countedOver(s, 3000), 0) << when;
}

TEST(Walkthrough, ButtonHoldsTheGameAndNoGoesOnWithoutCountingTheTimeAway) {
  Session s;
  inRoom(s);
  EXPECT_FALSE(s.probe("watch_vid")["visible"]);
  ASSERT_TRUE(s.dump()["music"]);
  s.run("tap walk_btn");
  expectHeld(s, "open");
  s.run("wait 20000");
  const int at = s.dump()["root"]["timerunss"];

  s.run("tap watch_vid.vidNo_Btn");
  json d = s.dump();
  EXPECT_FALSE(s.probe("watch_vid")["visible"]);
  EXPECT_FALSE(d["MyVar"]["Hint_clicked"]);
  EXPECT_FALSE(d["MyVar"]["no_Clicked"]);
  EXPECT_TRUE(d["music"]);
  // The clock goes on from where it stopped, a whole second after no.
  s.run("wait 990");
  EXPECT_EQ(s.dump()["root"]["timerunss"], at);
  s.run("wait 20");
  EXPECT_EQ(s.dump()["root"]["timerunss"], at + 1);
  EXPECT_EQ(pagesOpened(s), json::array());
  EXPECT_EQ(s.host().musicStartsWhilePlaying(), 0);
}

TEST(Walkthrough, NoLeavesTheMusicOffWhenThePlayerSwitchedItOff) {
  Session s;
  inRoom(s);
  s.run("tap mute_btn\nwait 300\ntap mute_bg.bg_snd\ntap mute_bg.cls\nwait 900");
  ASSERT_FALSE(s.dump()["music"]);
  s.run("tap walk_btn\ntap watch_vid.vidNo_Btn");
  EXPECT_FALSE(s.dump()["music"]);
  EXPECT_EQ(countedOver(s, 3000), 3);
}

// Yes, by what the advert service has and whether an advert was watched to
// its end this game; then how the advert ends, when one plays.
struct YesCase {
  const char* name;
  const char* device;    // runner lines before the game starts
  bool watchedBefore;    // screenDismiss already set this game
  bool advertPlays;      // yes shows an advert rather than the page
  const char* finish;    // "ok", "fail" or "" (no advert to finish)
  int pagesAfterFinish;  // walkthrough pages opened in all
  bool watchedAfter;     // screenDismiss at the end
};
void PrintTo(const YesCase& c, std::ostream* os) {
  *os << c.name;
}

const YesCase kYes[] = {
    {"NoAdvertServiceOpensThePage", "advert unsupported\nadvert ready", false, false, "", 1, false},
    {"NoAdvertReadyOpensThePage", "advert none", false, false, "", 1, false},
    {"AdvertWatchedToItsEndOpensThePage", "advert ready", false, true, "ok", 1, true},
    {"AdvertCutShortOpensNothing", "advert ready", false, true, "fail", 0, false},
    {"AdvertWatchedThisGameOpensThePageAtOnce", "advert ready", true, false, "", 1, true},
};

class WalkthroughYes : public ::testing::TestWithParam<YesCase> {};

TEST_P(WalkthroughYes, AdvertOrPageAndThePanelStaysOpen) {
  const YesCase& c = GetParam();
  Session s;
  inRoom(s, c.device);
  if (c.watchedBefore) s.run("set MyVar.screenDismiss true");
  s.run("tap walk_btn\ntap watch_vid.vid_Btn");
  json d = s.dump();
  EXPECT_FALSE(d["MyVar"]["yes_Clicked"]);
  EXPECT_EQ(d["advert"]["showing"], c.advertPlays);
  EXPECT_EQ(d["advert"]["shown"], c.advertPlays ? 1 : 0);
  EXPECT_EQ(pagesOpened(s).size(), c.advertPlays ? 0u : 1u);
  if (*c.finish != '\0') s.run(std::string("advert finish ") + c.finish);
  d = s.dump();
  EXPECT_EQ(d["browser"].size(), std::size_t(c.pagesAfterFinish));
  for (const json& page : d["browser"]) EXPECT_EQ(page, shippedPage("walkthrough.html"));
  EXPECT_EQ(d["MyVar"]["screenDismiss"], c.watchedAfter);
  expectHeld(s, "after yes");
}

INSTANTIATE_TEST_SUITE_P(Branches, WalkthroughYes, ::testing::ValuesIn(kYes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Walkthrough, AfterAWatchedAdvertYesOpensThePageWithoutAnother) {
  Session s;
  inRoom(s, "advert ready");
  s.run("tap walk_btn\ntap watch_vid.vid_Btn\nadvert finish ok\ntap watch_vid.vid_Btn");
  json d = s.dump();
  EXPECT_EQ(d["advert"]["shown"], 1);
  EXPECT_FALSE(d["advert"]["showing"]);
  EXPECT_EQ(d["browser"].size(), 2u);
  // Closed and opened again, the panel still skips the advert this game.
  s.run("tap watch_vid.vidNo_Btn\ntap walk_btn\ntap watch_vid.vid_Btn");
  EXPECT_EQ(s.dump()["advert"]["shown"], 1);
  EXPECT_EQ(pagesOpened(s).size(), 3u);
}

TEST(Walkthrough, ACutShortAdvertIsOfferedAgainOnTheNextYes) {
  Session s;
  inRoom(s, "advert ready");
  s.run("tap walk_btn\ntap watch_vid.vid_Btn\nadvert finish fail\ntap watch_vid.vid_Btn");
  EXPECT_TRUE(s.dump()["advert"]["showing"]);
  EXPECT_EQ(s.dump()["advert"]["shown"], 2);
  EXPECT_EQ(s.code("advert finish ok"), -1);
  EXPECT_EQ(pagesOpened(s).size(), 1u);
}

TEST(Walkthrough, YesWithNoAdvertOpensThePageEveryTime) {
  Session s;
  inRoom(s, "advert none");
  s.run("tap walk_btn\ntap watch_vid.vid_Btn\ntap watch_vid.vid_Btn\ntap watch_vid.vid_Btn");
  const std::string page = shippedPage("walkthrough.html");
  EXPECT_EQ(pagesOpened(s), json::array({page, page, page}));
  EXPECT_TRUE(fs::is_regular_file(page.substr(std::string("file://").size())));
  EXPECT_EQ(s.code("advert finish ok"), 1);  // there was no advert to finish
}

// Play again clears screenDismiss: the next game offers the advert again.
TEST(Walkthrough, ANewGameOffersTheAdvertAgain) {
  Session s;
  inRoom(s, "advert ready");
  s.run("tap walk_btn\ntap watch_vid.vid_Btn\nadvert finish ok\ntap watch_vid.vidNo_Btn");
  ASSERT_TRUE(s.dump()["MyVar"]["screenDismiss"]);
  s.run("play endAnim 2\nwait 1600\ntap again_btn\nwait 100");
  ASSERT_EQ(s.dump()["label"], "playpage");
  EXPECT_FALSE(s.dump()["MyVar"]["screenDismiss"]);
  s.run("tap play_btn\nwait " + std::to_string(kStoryMs) + "\ntap story.next_btn\nwait 6200");
  s.run("tap walk_btn\ntap watch_vid.vid_Btn");
  EXPECT_EQ(s.dump()["advert"]["shown"], 2);
}

// The app sent away and brought back while the panel is open (a trip to the
// browser): the game stays held until no.
TEST(Walkthrough, ReturningToTheAppLeavesThePanelHoldingTheGame) {
  Session s;
  inRoom(s);
  s.run("tap walk_btn\ntap watch_vid.vid_Btn\nbackground\nwait 4000\nforeground");
  expectHeld(s, "back from the browser");
  s.run("tap watch_vid.vidNo_Btn");
  json d = s.dump();
  EXPECT_TRUE(d["music"]);
  EXPECT_FALSE(d["root"]["timedeactive"]);
  EXPECT_EQ(countedOver(s, 3000), 3);
}

// No while the connection is lost: the connection gate, not the panel,
// decides; the game goes on once the network is back.
TEST(Walkthrough, NoWhileOfflineLeavesTheGameToTheConnectionGate) {
  Session s;
  inRoom(s);
  s.run("tap walk_btn\nnetwork off\nwait 500\ntap watch_vid.vidNo_Btn");
  json d = s.dump();
  EXPECT_TRUE(d["MyVar"]["monVal"]);
  EXPECT_FALSE(d["music"]);
  EXPECT_EQ(countedOver(s, 2000), 0);
  EXPECT_TRUE(s.probe("popUp")["visible"]);
  s.run("network on");
  EXPECT_FALSE(s.dump()["MyVar"]["monVal"]);
  EXPECT_FALSE(s.probe("popUp")["visible"]);
  EXPECT_TRUE(s.dump()["music"]);
  EXPECT_EQ(countedOver(s, 3000), 3);
}

// The network lost and found while the panel is open: the gate leaves the
// game to the panel, and no lets it go on.
TEST(Walkthrough, NetworkBackWhileThePanelIsOpenGoesOnAtNo) {
  Session s;
  inRoom(s);
  s.run("tap walk_btn\nnetwork off\nwait 3000\nnetwork on");
  expectHeld(s, "network back");
  s.run("tap watch_vid.vidNo_Btn");
  json d = s.dump();
  EXPECT_FALSE(d["MyVar"]["monVal"]);
  EXPECT_TRUE(d["music"]);
  EXPECT_EQ(countedOver(s, 3000), 3);
}

TEST(Walkthrough, TheButtonWorksInEveryRoom) {
  Session s;
  inRoom(s);
  s.run("tap Left_btn\nwait 600");
  ASSERT_EQ(s.dump()["label"], "f1");
  s.run("tap walk_btn");
  expectHeld(s, "room 2");
  s.run("tap watch_vid.vidNo_Btn");
  EXPECT_FALSE(s.probe("watch_vid")["visible"]);
}

// --- the advert and rating services, as the game starts ---------------------------

TEST(Services, AdvertServiceIsConfiguredOnlyWhereItExists) {
  Session s;
  EXPECT_EQ(
      s.dump()["advert"]["configured"],
      json::array({game::settings::kAppVersion, game::settings::kAdAppId, game::settings::kAdVideoZone}));
  Session none;
  none.run("advert unsupported\nrestart");
  EXPECT_EQ(none.dump()["advert"]["configured"], json::array());
}

TEST(Services, RatingServiceIsCreatedWithItsTextsAndToldOfEveryLaunch) {
  Session s;
  json r = s.dump()["rating"];
  EXPECT_EQ(r["created"], 1);
  EXPECT_EQ(r["launches"], 1);  // the start is the first invocation
  EXPECT_EQ(r["setup"], json({{"appId", game::settings::kRatingAppId},
                              {"title", "Rate This App"},
                              {"message", "If you like this app, please rate it!"},
                              {"buttons", {"Rate Now", "Ask Me Later", "Don't ask again"}},
                              {"conditions", {0, 3, 0}}}));
  // The system invokes the running app again.
  s.game().events().invoke();
  s.game().events().invoke();
  EXPECT_EQ(s.dump()["rating"]["launches"], 3);
  EXPECT_EQ(s.dump()["rating"]["pageOpens"], 0);  // no page without a press
}

TEST(Services, NoRatingServiceMeansNoSetUpNoLaunchesAndNoButtons) {
  Session s;
  s.run("rating unsupported\nrestart");
  s.game().events().invoke();
  json r = s.dump()["rating"];
  EXPECT_EQ(r["created"], 1);  // only the first start, which had the service
  EXPECT_EQ(r["launches"], 1);
  s.toTitle();
  EXPECT_FALSE(s.probe("rateBtn")["visible"]);
}

// A rating button opens the rating page at once, on the press.
TEST(Services, RatingButtonsOpenTheRatingPage) {
  Session s;
  s.toTitle();
  s.run("press rateBtn");
  EXPECT_EQ(s.dump()["rating"]["pageOpens"], 1);
  s.run("release\ntap play_btn\nwait 300\ntap rateBtn");
  EXPECT_EQ(s.dump()["rating"]["pageOpens"], 2);
  s.run("wait " + std::to_string(kStoryMs) + "\ntap story.next_btn\nwait 5700\ntap mute_btn\nwait 300");
  s.run("tap mute_bg.rateBtn");
  EXPECT_EQ(s.dump()["rating"]["pageOpens"], 3);
  EXPECT_EQ(pagesOpened(s), json::array());  // the service opens its page, not the browser
}

// --- the final page's links --------------------------------------------------------

struct LinkCase {
  const char* clip;
  std::string address;
};
void PrintTo(const LinkCase& c, std::ostream* os) {
  *os << c.clip;
}

class FinalPageLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(FinalPageLink, OpensItsPageOnThePressAndChangesNothingElse) {
  Session s;
  inRoom(s);
  s.run("play endAnim 2\nwait 1600");
  ASSERT_EQ(s.dump()["label"], "finalpages");
  json before = s.dump();
  s.run(std::string("press ") + GetParam().clip);
  json after = s.dump();
  EXPECT_EQ(after["browser"], json::array({GetParam().address}));
  for (const char* part : {"label", "root", "MyVar", "store"}) EXPECT_EQ(after[part], before[part]) << part;
  const std::string& a = GetParam().address;
  if (a.rfind("file://", 0) == 0) {
    EXPECT_TRUE(fs::is_regular_file(a.substr(7))) << a;
  }
}

INSTANTIATE_TEST_SUITE_P(Links, FinalPageLink,
                         ::testing::Values(LinkCase{"more", game::settings::kMoreGamesPage},
                                           LinkCase{"credits", shippedPage("credits.html")}),
                         [](const auto& info) { return std::string(info.param.clip); });

}  // namespace
}  // namespace testing_game
