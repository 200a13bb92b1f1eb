// The walkthrough button, the watch-video panel and its answer, the advert
// and rating services, the rating buttons and the final page's links.
#include "game/links/links.hpp"

#include "engine/stage.hpp"
#include "game/links/settings.hpp"
#include "game/rooms/room_kit.hpp"
#include "game/rules/hints.hpp"
#include "game/shell/ads.hpp"

namespace game {

namespace {

// States of the hints' search walked a frame: some 3 ms on a desktop.
constexpr int kSearchSlice = 400;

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
  eng::Clip& panel = kid("watch_vid");
  panel.visible = true;
  showQuestion();
  // The search for hints takes about a second in all: it goes on a slice a
  // frame while the panel is open, and a hint asked before it is done
  // finishes it at once.
  if (!rules::hintSearch().ready() && !stage().timers().active(searching_)) {
    searching_ = stage().timers().eachFrame(
        [this] {
          if (rules::hintSearch().walk(kSearchSlice)) stopSearching();
        },
        &panel);
  }
}

void Links::stopSearching() {
  if (searching_ != 0) stage().timers().cancel(searching_);
  searching_ = 0;
}

namespace {

const char* const kLevelTitles[3] = {"Hint: where to look", "Hint: what to do", "Hint: the answer"};
const char* const kNextLabels[3] = {"Hint", "More", "Answer"};

void setText(eng::Clip& panel, const char* name, const std::string& text) {
  if (eng::Clip* t = panel.child(name)) t->text = text;
}

}  // namespace

// The panel as it opens: the question, and the hint button offering the first.
void Links::showQuestion() {
  eng::Clip& panel = kid("watch_vid");
  hintLevel_ = 0;
  hint_ = {};
  setText(panel, "title_txt", kPanelTitle);
  setText(panel, "body_txt", kPanelQuestion);
  if (eng::Clip* note = panel.child("note_txt")) note->visible = true;
  if (eng::Clip* button = panel.child("hint_Btn")) {
    button->alpha = 1;
    setText(*button, "label", kNextLabels[0]);
  }
}

void Links::hint_fun() {
  if (hintLevel_ >= 3) return;
  eng::Clip& panel = kid("watch_vid");
  if (hintLevel_ == 0) {
    stopSearching();
    const Room* here = nullptr;
    for (const Room* r : rooms())
      if (root_.currentLabel() == r->label) here = r;
    const rules::Search& search = rules::hintSearchReady();
    if (search.find(search.model().fromGame(myVar, root_.array)) < 0)
      root_.platform().log.warn(
          "hints: this game stands where play cannot lead (an edited save?); the hint is "
          "any step open from here");
    hint_ = rules::hintFor(search, myVar, root_.array, here);
  }
  ++hintLevel_;
  setText(panel, "title_txt", kLevelTitles[hintLevel_ - 1]);
  setText(panel, "body_txt", hint_.levels[std::size_t(hintLevel_ - 1)]);
  // The hint needs the room the note takes.
  if (eng::Clip* note = panel.child("note_txt")) note->visible = false;
  if (eng::Clip* button = panel.child("hint_Btn")) {
    if (hintLevel_ < 3) {
      setText(*button, "label", kNextLabels[hintLevel_]);
    } else {
      button->alpha = 0.5f;  // the answer is the last
    }
  }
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
    stopSearching();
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
  if (eng::Clip* hint = panel.child("hint_Btn")) {
    hint->handCursor = true;
    hint->on(eng::Pointer::Click, "hint_fun", [&panel](eng::PointerEvent&) { ads(panel).links.hint_fun(); });
  }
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
