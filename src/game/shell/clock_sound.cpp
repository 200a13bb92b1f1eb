// The game clock (one ticker, one second a tick, 7 points a second), the
// music loop (one at a time, always from its beginning), the named effects
// and the sound panel that switches music and effects and holds the clock.
#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/stage.hpp"
#include "game/shell/ads.hpp"

namespace game {

namespace {

constexpr int kMusicLoops = std::numeric_limits<int32_t>::max();
constexpr float kPanelOpenY = 0;
constexpr float kPanelClosedY = -650;

std::string pad2(int32_t n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// The clock's face is sized for "00:00" at 20 px; longer times (1000 minutes
// and on) get a smaller size so they stay on one line inside the panel. The
// widths are the bold sans figures' and colon's, in em, with a little to spare.
constexpr float kClockTextSize = 20;
constexpr float kClockFaceWidth = 80;
constexpr float kFigureEm = 0.72f;
constexpr float kColonEm = 0.42f;

float clockTextSize(const std::string& text) {
  const float ems = float(text.size() - 1) * kFigureEm + kColonEm;
  return std::min(kClockTextSize, kClockFaceWidth / ems);
}

}  // namespace

void Ads::showClockText() {
  min = pad2(timerunss / 60);
  sec = pad2(timerunss % 60);
  if (Clip* t = kid("tmt").child("timer_txt")) {
    t->text = min + ":" + sec;
    t->textStyle.size = clockTextSize(t->text);
  }
}

void Ads::gametimer() {
  timerunss += 1;
  score += 7;
  showClockText();
}

void Ads::startClock() {
  if (gid != 0 && stage().timers().active(gid)) return;  // one ticker only
  gid = stage().timers().every(1000, [this] { gametimer(); });
}

void Ads::stopClock() {
  if (gid != 0) stage().timers().cancel(gid);
  gid = 0;
}

void Ads::startMusic() {
  if (platform().audio.musicPlaying()) return;  // one loop only
  if (bgSndObj.empty()) bgSndObj = "bgSound";
  bgChannel = platform().audio.playMusic(bgSndObj, kMusicLoops);
}

void Ads::stopAllSound() { platform().audio.stopAll(); }

void Ads::playSound(const std::string& name) {
  if (ef_mut) return;
  subSoundChannel = platform().audio.playEffect(name);
}

// --- the sound panel -------------------------------------------------------------

void Ads::mutefun(eng::PointerEvent&) {
  if (mutStart) return;
  mutStart = true;
  gametimePause = true;
  DisabledFunc();
  stopClock();
  Clip& panel = kid("mute_bg");
  // The close button keeps its pressed look from the last closing.
  if (Clip* cls = panel.child("cls")) cls->gotoAndStop(1);
  eng::TweenSpec slide;
  slide.to = {{eng::Prop::X, 0}, {eng::Prop::Y, kPanelOpenY}};
  slide.onComplete = [this] { mutTween(); };
  stage().tween(panel, 0.2, slide);
}

void Ads::mutTween() { EnabledFunc(); }

void Ads::BgonFun() {
  startMusic();
  if (Clip* t = kid("mute_bg").child("bg_snd")) t->gotoAndStop(1);
}

namespace {

eng::Clip& partOf(eng::Clip& panel, std::string_view name) {
  if (eng::Clip* c = panel.child(name)) return *c;
  return panel;  // a missing toggle: act on the panel itself, harmlessly
}

void bg_fun(eng::Clip& panel) {
  Ads& root = ads(panel);
  if (!root.bg_mut) {
    root.bg_mut = true;
    root.stopAllSound();
    partOf(panel, "bg_snd").gotoAndStop(2);
  } else {
    root.bg_mut = false;
    root.BgonFun();
  }
}

void e_fun(eng::Clip& panel) {
  Ads& root = ads(panel);
  root.ef_mut = !root.ef_mut;
  partOf(panel, "e_snd").gotoAndStop(root.ef_mut ? 2 : 1);
}

void cls_fun(eng::Clip& panel) {
  Ads& root = ads(panel);
  partOf(panel, "cls").gotoAndStop(2);
  root.mutStart = false;
  root.gametimePause = false;
  root.startClock();
  root.DisabledFunc();
  eng::TweenSpec slide;
  slide.to = {{eng::Prop::X, 0}, {eng::Prop::Y, kPanelClosedY}};
  slide.onComplete = [&root] { root.mutTween(); };
  root.stage().tween(panel, 0.8, slide);
}

void soundPanelFrame1(eng::Clip& panel) {
  panel.stop();
  Ads& root = ads(panel);
  std::weak_ptr<eng::Clip> weak = panel.self();
  auto wire = [&panel, weak](std::string_view name, const char* key, void (*fn)(eng::Clip&)) {
    if (eng::Clip* c = panel.child(name)) {
      c->handCursor = true;
      c->on(eng::Pointer::Click, key, [weak, fn](eng::PointerEvent&) {
        if (auto p = weak.lock()) fn(*p);
      });
    }
  };
  wire("bg_snd", "bg_fun", bg_fun);
  wire("e_snd", "e_fun", e_fun);
  wire("cls", "cls_fun", cls_fun);
  if (eng::Clip* rate = panel.child("rateBtn")) {
    rate->on(eng::Pointer::Press, "rateFun", [&root](eng::PointerEvent& e) { root.rateFun(e); });
  }
  partOf(panel, "bg_snd").gotoAndStop(root.bg_mut ? 2 : 1);
  partOf(panel, "e_snd").gotoAndStop(root.ef_mut ? 2 : 1);
}

}  // namespace

void defineSoundPanel(eng::ClipLibrary& lib) { lib.action("Symbol199copy_403", 1, soundPanelFrame1); }

}  // namespace game
