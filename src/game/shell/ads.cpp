// The root game object: start-up, the title and story screens, room entry,
// the one-time wiring of the room screen, the end of a game and play again.
#include "game/shell/ads.hpp"

#include <string>

#include "engine/stage.hpp"
#include "game/puzzles/archery.hpp"
#include "game/rooms/room_view.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kTitleAheadMs = 1000;  // after the final page shows
constexpr uint32_t kRoomOneGlow = 0xFFFF33;

eng::Glow glowOf(uint32_t color, float blur) {
  eng::Glow g;
  g.color = color;
  g.alpha = 1;
  g.blurX = g.blurY = blur;
  g.strength = 2;
  g.quality = 2;
  return g;
}

}  // namespace

Ads& ads(const eng::Clip& any) {
  return static_cast<Ads&>(*any.stage().root());
}

Ads::Ads(eng::Stage& stage, const eng::ClipDef* def, eng::Platform& platform)
    : Clip(stage, def), platform_(platform) {
  myVar.init(platform_.storage);
  links.setUp();  // the phone's services, before frame 1 runs
}

eng::KeyValueStore& Ads::store() {
  return *myVar.so;
}

eng::Clip& Ads::kid(std::string_view name) {
  if (Clip* c = child(name)) return *c;
  // A layout without this control is a build fault; keep running on a
  // stand-in rather than crash in front of the player.
  static std::shared_ptr<Clip> standIn;
  platform_.log.warn("game: the screen has no '" + std::string(name) + "'");
  standIn = std::make_shared<Clip>(stage(), nullptr);
  return *standIn;
}

void Ads::DisabledFunc() {
  mouseEnabled = mouseChildren = false;
}
void Ads::EnabledFunc() {
  mouseEnabled = mouseChildren = true;
}

void Ads::resetvaribl() {
  once = false;
  inventory.reset();
  clockSound.reset();
  gametimeStart = false;
}

// --- frame 1 -----------------------------------------------------------------

void Ads::startUp() {
  // Connection gate first, so a game entered later finds the last result.
  kid("popUp").visible = false;
  isConnectionOn();
  stop();
  gametimePause = gameStatus = timedeactive = false;
  lifecycle.wire();
  resetvaribl();  // start-up values are the new-game ones, and the clock text
  min = sec = "0";
  blow = glowOf(kWhite, 5);
  stage().expectFrames({frameOf("playpage")});  // its art is made during the loader
}

// --- frame 2: title ------------------------------------------------------------

void Ads::titleScreen() {
  stop();
  auto rate = [this](eng::PointerEvent& e) { rateFun(e); };
  kid("rateBtn").on(eng::Pointer::Press, "rateFun", rate);
  kid("BlackTween").visible = false;
  kid("play_btn").on(eng::Pointer::Press, "playNow1", [this](eng::PointerEvent& e) { playNow1(e); });
  kid("newpop").visible = false;
  Clip& load = kid("loadbtn");
  load.visible = false;
  if (save.hasSavedGame()) {
    load.visible = true;
    load.on(eng::Pointer::Click, "loadbtn_fun", [this](eng::PointerEvent& e) { loadbtn_fun(e); });
  }
  // Play leads to the story, Continue to the room saved last.
  std::vector<int> next{frameOf("instrcutionpage")};
  if (const int room = save.savedRoom()) next.push_back(room);
  stage().expectFrames(next);
}

// With a saved game, play first asks: a new game would wipe it.
void Ads::playNow1(eng::PointerEvent&) {
  if (save.hasSavedGame()) {
    askNewGame();
    return;
  }
  startNewGame();
}

void Ads::askNewGame() {
  Clip& panel = kid("newpop");
  panel.visible = true;
  if (Clip* yes = panel.child("newBtn")) {
    yes->on(eng::Pointer::Click, "startNewGame", [this](eng::PointerEvent&) {
      kid("newpop").visible = false;
      startNewGame();
    });
  }
  if (Clip* back = panel.child("backBtn")) {
    back->on(eng::Pointer::Click, "keepSavedGame",
             [this](eng::PointerEvent&) { kid("newpop").visible = false; });
  }
}

void Ads::startNewGame() {
  save.clear();
  kid("play_btn").off(eng::Pointer::Press, "playNow1");
  DisabledFunc();
  Clip& fade = kid("BlackTween");
  fade.visible = true;
  std::weak_ptr<Clip> weakFade = fade.self();
  stage().timers().after(100, [weakFade] {
    if (auto f = weakFade.lock()) f->gotoAndPlay(2);
  });
  gotoAndStop("instrcutionpage");
}

void Ads::loadbtn_fun(eng::PointerEvent&) {
  gametimeStart = true;
  myVar.monopen = true;
  if (myVar.monVal) {
    kid("popUp").visible = true;
    return;
  }
  kid("popUp").visible = false;
  loadFun();
  const int target = myVar.lastFrame != 0 ? myVar.lastFrame : 4;
  stage().timers().after(
      200, [this, target] { gotoAndStop(target); }, this);
}

// --- frame 3: story page ---------------------------------------------------------

void Ads::storyPage() {
  stop();
  kid("rateBtn").on(eng::Pointer::Press, "rateFun", [this](eng::PointerEvent& e) { rateFun(e); });
  EnabledFunc();
  kid("BlackTween").visible = false;
  // The story clip plays from its own frame 1 as the page is shown.
  stage().expectFrames({frameOf("main")});
}

void Ads::nxtpage(eng::PointerEvent&) {
  gametimeStart = true;
  myVar.monopen = true;
  if (myVar.monVal) {
    kid("popUp").visible = true;
    return;  // the button stays wired: a later press tries again
  }
  kid("popUp").visible = false;
  DisabledFunc();
  kid("BlackTween").gotoAndStop(1);
  gameStatus = false;
  stage().timers().after(
      400,
      [this] {
        kid("BlackTween").gotoAndPlay(2);
        gotoAndStop("main");
      },
      this);
}

// --- frames 4..7: the rooms ----------------------------------------------------

void Ads::roomEntry(int frame) {
  stop();
  if (frame == 4) {
    links.wireRoomScreen();
    coomonfunscalls();
    blow = glowOf(kRoomOneGlow, 7);
  }
  navigation.wireArrows(frame);
  myVar.lastFrame = frame;
  save.writeRoom(frame);
  coomonfunscalls();
  if (frame == 7 && !myVar.bow_hit) clickfun(*this);  // the bow mount
  restoreRoomFocus(*this);
}

void Ads::inventrys() {
  inventory.inventrys();
  clueBook.wire();
}

void Ads::coomonfunscalls() {
  if (once) return;
  blow = glowOf(kWhite, 5);
  EnabledFunc();
  kid("BlackTween").visible = false;
  kid("BlackTween1").visible = false;
  once = true;
  clockSound.bgSndObj = "bgSound";
  // A game the connection gate holds stays held: the gate starts them.
  if (!myVar.monVal) {
    startMusic();
    startClock();
  }

  kid("Right_btn").on(eng::Pointer::Press, "Right_btnFun", [this](eng::PointerEvent& e) { Right_btnFun(e); });
  kid("Left_btn").on(eng::Pointer::Press, "Left_btnFun", [this](eng::PointerEvent& e) { Left_btnFun(e); });
  kid("Down_btn").on(eng::Pointer::Press, "Down_btnFun", [this](eng::PointerEvent& e) { Down_btnFun(e); });
  links.wireRoomScreen();
  kid("mute_btn").on(eng::Pointer::Press, "mutefun", [this](eng::PointerEvent& e) { mutefun(e); });
  kid("mute_btn").handCursor = true;

  kid("ntxt").gotoAndStop("end");
  Clip& indicator = kid("called3");
  indicator.gotoAndStop("empty");
  indicator.setInputTransparent(true);
  myVar.HitClip = false;

  showClockText();
  funloop();
  StextFun();

  CointextFun();

  inventrys();

  // The intro picture is only shown: the player may act while it plays.
  kid("Gmap").setInputTransparent(true);
  if (myVar.mapstart) {
    kid("Gmap").visible = false;
    EnabledFunc();
  } else {
    stage().timers().after(
        100, [this] { startMapFun(); }, this);
  }
}

// --- the end of a game -----------------------------------------------------------

void Ads::finalPage() {
  stop();
  kid("rateBtn").on(eng::Pointer::Press, "rateFun", [this](eng::PointerEvent& e) { rateFun(e); });
  stopAllSound();
  gametimeStart = false;
  kid("total_txt").text = std::to_string(score);
  kid("again_btn").on(eng::Pointer::Press, "playNow", [this](eng::PointerEvent& e) { playNow(e); });
  // The rooms are left for good: nothing of theirs is wanted any more. The
  // title, where Play again leads, is made ahead once the last room's art
  // has gone, rather than beside it.
  stage().expectFrames({});
  stage().timers().after(
      kTitleAheadMs,
      [this] {
        if (currentLabel() == "finalpages") stage().expectFrames({frameOf("playpage")});
      },
      this);
}

// The end of a game: the clock stops, and the items and the arrows no longer
// answer a press.
void Ads::allremovedfuns() {
  clockSound.stopClock();
  inventory.disarm();
  navigation.disarm();
}

void Ads::playNow(eng::PointerEvent&) {
  playSound("button");
  resetvaribl();
  myVar.reset_fun();
  save.clear();
  gametimeStart = false;
  gotoAndStop("playpage");
}

// --- frame actions -----------------------------------------------------------------

void Ads::defineBehaviour(eng::ClipLibrary& lib) {
  auto root = [](void (Ads::*fn)()) { return [fn](eng::Clip& c) { (static_cast<Ads&>(c).*fn)(); }; };
  lib.action("Ads", "loader", root(&Ads::startUp));
  lib.action("Ads", "playpage", root(&Ads::titleScreen));
  lib.action("Ads", "instrcutionpage", root(&Ads::storyPage));
  lib.action("Ads", "finalpages", root(&Ads::finalPage));
  for (int frame = 4; frame <= 7; ++frame) {
    lib.action("Ads", frame, [frame](eng::Clip& c) { static_cast<Ads&>(c).roomEntry(frame); });
  }
}

}  // namespace game
