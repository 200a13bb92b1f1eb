// The game clock (one ticker, one second a tick, 7 points a second), the
// music loop (one at a time, always from its beginning), the named effects
// and the sound panel that switches music and effects and holds the clock.
#include "game/clock/clock_sound.hpp"

#include <algorithm>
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

void ClockSound::reset() {
  timerunss = 0;
  score = 0;
  mutStart = false;
  bg_mut = false;
  ef_mut = false;
}

void ClockSound::showClockText() {
  min = pad2(timerunss / 60);
  sec = pad2(timerunss % 60);
  if (eng::Clip* t = kid("tmt").child("timer_txt")) {
    t->text = min + ":" + sec;
    t->textStyle.size = clockTextSize(t->text);
  }
}

void ClockSound::gametimer() {
  timerunss += 1;
  score += 7;
  showClockText();
}

void ClockSound::startClock() {
  if (gid != 0 && stage().timers().active(gid)) return;  // one ticker only
  gid = stage().timers().every(1000, [this] { gametimer(); });
}

void ClockSound::stopClock() {
  if (gid != 0) stage().timers().cancel(gid);
  gid = 0;
}

void ClockSound::startMusic() {
  if (root_.platform().audio.musicPlaying()) return;  // one loop only
  if (bgSndObj.empty()) bgSndObj = "bgSound";
  bgChannel = root_.platform().audio.playMusic(bgSndObj, kMusicLoops);
}

void ClockSound::stopAllSound() {
  root_.platform().audio.stopAll();
}

void ClockSound::playSound(const std::string& name) {
  if (ef_mut) return;
  subSoundChannel = root_.platform().audio.playEffect(name);
}

// --- the sound panel -------------------------------------------------------------

void ClockSound::mutefun(eng::PointerEvent&) {
  if (mutStart) return;
  mutStart = true;
  gametimePause = true;
  DisabledFunc();
  stopClock();
  eng::Clip& panel = kid("mute_bg");
  // The close button keeps its pressed look from the last closing.
  if (eng::Clip* cls = panel.child("cls")) cls->gotoAndStop(1);
  eng::TweenSpec slide;
  slide.to = {{eng::Prop::X, 0}, {eng::Prop::Y, kPanelOpenY}};
  slide.onComplete = [this] { mutTween(); };
  stage().tween(panel, 0.2, slide);
}

void ClockSound::mutTween() {
  EnabledFunc();
}

void ClockSound::BgonFun() {
  startMusic();
  if (eng::Clip* t = kid("mute_bg").child("bg_snd")) t->gotoAndStop(1);
}

namespace {

eng::Clip& partOf(eng::Clip& panel, std::string_view name) {
  if (eng::Clip* c = panel.child(name)) return *c;
  return panel;  // a missing toggle: act on the panel itself, harmlessly
}

void bg_fun(eng::Clip& panel) {
  ClockSound& sound = ads(panel).clockSound;
  if (!sound.bg_mut) {
    sound.bg_mut = true;
    sound.stopAllSound();
    partOf(panel, "bg_snd").gotoAndStop(2);
  } else {
    sound.bg_mut = false;
    sound.BgonFun();
  }
}

void e_fun(eng::Clip& panel) {
  ClockSound& sound = ads(panel).clockSound;
  sound.ef_mut = !sound.ef_mut;
  partOf(panel, "e_snd").gotoAndStop(sound.ef_mut ? 2 : 1);
}

void cls_fun(eng::Clip& panel) {
  Ads& root = ads(panel);
  ClockSound& sound = root.clockSound;
  partOf(panel, "cls").gotoAndStop(2);
  sound.mutStart = false;
  sound.gametimePause = false;
  sound.startClock();
  root.DisabledFunc();
  eng::TweenSpec slide;
  slide.to = {{eng::Prop::X, 0}, {eng::Prop::Y, kPanelClosedY}};
  slide.onComplete = [&sound] { sound.mutTween(); };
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
  partOf(panel, "bg_snd").gotoAndStop(root.clockSound.bg_mut ? 2 : 1);
  partOf(panel, "e_snd").gotoAndStop(root.clockSound.ef_mut ? 2 : 1);
}

}  // namespace

void defineSoundPanel(eng::ClipLibrary& lib) {
  lib.action("Symbol199copy_403", 1, soundPanelFrame1);
}

}  // namespace game
