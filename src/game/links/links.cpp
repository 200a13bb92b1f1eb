// The walkthrough button, the watch-video panel and its answer, the advert
// and rating services, the rating buttons and the final page's links.
#include "game/links/links.hpp"

#include "engine/stage.hpp"
#include "game/links/settings.hpp"
#include "game/shell/ads.hpp"

namespace game {

namespace {

// The rating service's prompt and when it may show it (the numbers are the
// service's own conditions).
eng::RatingSetup ratingSetup() {
  eng::RatingSetup s;
  s.appId = settings::kRatingAppId;
  s.title = "Rate This App";
  s.message = "If you like this app, please rate it!";
  s.rateLabel = "Rate Now";
  s.laterLabel = "Ask Me Later";
  s.neverLabel = "Don't ask again";
  s.conditions[0] = 0;
  s.conditions[1] = 3;
  s.conditions[2] = 0;
  return s;
}

// A page of the settings, or the game's own when the setting is empty.
std::string pageOr(const eng::Browser& browser, const std::string& address, const char* shipped) {
  return address.empty() ? browser.shippedPage(shipped) : address;
}

}  // namespace

// --- set-up ------------------------------------------------------------------

void Links::setUp() {
  eng::Platform& p = root_.platform();
  adsOn_ = p.ads.supported();
  if (adsOn_) {
    std::weak_ptr<bool> alive = alive_;
    p.ads.onFinish = [this, alive](bool success) {
      if (alive.lock()) handleAdFinish(success);
    };
    p.ads.onStart = [this, alive] {
      if (alive.lock()) handleAdStart();
    };
    p.ads.configure(settings::kAppVersion, settings::kAdAppId, settings::kAdVideoZone);
  }
  ratingOn_ = p.rating.supported();
  if (ratingOn_) p.rating.create(ratingSetup());
}

void Links::onInvoke() {
  if (ratingOn_) root_.platform().rating.launched();
}

// --- the walkthrough -------------------------------------------------------------

void Links::hideWatchVideo() {
  kid("watch_vid").visible = false;
}

void Links::wireRoomScreen() {
  hideWatchVideo();
  eng::Clip& button = kid("walk_btn");
  button.handCursor = true;
  button.on(eng::Pointer::Click, "walk_fun", [this](eng::PointerEvent& e) { walk_fun(e); });
}

void Links::walk_fun(eng::PointerEvent&) {
  myVar.Hint_clicked = true;
  root_.stopClock();
  root_.stopAllSound();
  kid("watch_vid").visible = true;
}

void Links::playVideo() {
  eng::AdService& ads = root_.platform().ads;
  if (myVar.yes_Clicked) {
    myVar.yes_Clicked = false;
    // The panel stays open either way; no closes it.
    if (adsOn_ && ads.ready(settings::kAdVideoZone) && !myVar.screenDismiss) {
      ads.show(settings::kAdVideoZone);
    } else {
      open(walkthroughAddress());
    }
  } else if (myVar.no_Clicked) {
    myVar.no_Clicked = false;
    hideWatchVideo();
    myVar.Hint_clicked = false;
    resumeAfterPanel();
  }
}

// The panel held the clock and the music. A tap on no means the app is in
// front, so a leave and return while it was open is over; a lost connection
// is another matter, and the gate decides whether the game goes on.
void Links::resumeAfterPanel() {
  root_.timedeactive = false;
  if (myVar.monVal) {
    root_.isConnectionOn();
    return;
  }
  root_.startClock();
  if (!root_.bg_mut) root_.startMusic();
}

void Links::handleAdStart() {}

void Links::handleAdFinish(bool success) {
  if (!success) return;  // cut short: the panel stays, yes may be pressed again
  myVar.screenDismiss = true;
  open(walkthroughAddress());
}

// --- rating and links --------------------------------------------------------------

void Links::rateFun(eng::PointerEvent&) {
  if (ratingOn_) root_.platform().rating.openRatingPage();
}

void Links::openMoreGames() {
  open(moreGamesAddress());
}
void Links::openCredits() {
  open(creditsAddress());
}

std::string Links::walkthroughAddress() const {
  const std::string page = settings::kVideoPage;
  if (page.empty()) return root_.platform().browser.shippedPage(settings::kShippedWalkthrough);
  return page + settings::kVideoId;
}

std::string Links::moreGamesAddress() const {
  return settings::kMoreGamesPage;
}

std::string Links::creditsAddress() const {
  return pageOr(root_.platform().browser, settings::kCreditsPage, settings::kShippedCredits);
}

void Links::open(const std::string& address) {
  // A missing page of the game's own was reported when it was looked up.
  if (!address.empty()) root_.platform().browser.open(address);
}

// --- clips -------------------------------------------------------------------------

namespace {

void watchVideoFrame1(eng::Clip& panel) {
  panel.stop();
  auto wire = [&panel](const char* name, bool MyVar::*answer) {
    eng::Clip* button = panel.child(name);
    if (button == nullptr) return;
    button->handCursor = true;
    button->on(eng::Pointer::Click, name, [&panel, answer](eng::PointerEvent&) {
      Ads& root = ads(panel);
      root.myVar.*answer = true;
      root.playVideo();
    });
  };
  wire("vid_Btn", &MyVar::yes_Clicked);
  wire("vidNo_Btn", &MyVar::no_Clicked);
}

void wireLink(eng::ClipLibrary& lib, const char* cls, void (Links::*openPage)()) {
  lib.action(cls, 1, [openPage](eng::Clip& c) {
    c.handCursor = true;
    c.on(eng::Pointer::Press, "openPage", [&c, openPage](eng::PointerEvent&) { (ads(c).links.*openPage)(); });
  });
}

}  // namespace

void defineLinksBehaviour(eng::ClipLibrary& lib) {
  lib.action("Symbol2copy17_418", 1, watchVideoFrame1);
  wireLink(lib, "hodwdcan_565", &Links::openMoreGames);
  wireLink(lib, "Symbol69copy2_570", &Links::openCredits);
}

}  // namespace game
