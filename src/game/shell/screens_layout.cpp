// Layout of the screens around the rooms: the loader, the title, the story
// page, the final page, the popups on top of everything and the shell's small
// effect clips. Art ids are files below assets/art/screens. Buttons are drawn
// centred on their clip origin so the code can scale them for press feedback;
// they are placed by their centres.
#include <array>
#include <string>
#include <vector>

#include "game/shell/layout.hpp"
#include "game/shell/palette.hpp"

namespace game {
namespace {

using palette::kCream;
using palette::kInk;
using palette::kParchment;
using palette::kPlum;

using eng::Align;
using eng::child;
using eng::ClipDef;
using eng::ClipLibrary;
using eng::image;
using eng::imageCentred;
using eng::Key;
using eng::keyed;
using eng::Layer;
using eng::Place;
using eng::Rect;
using eng::text;
using eng::TextStyle;

constexpr int kLoaderFrames = 250;
constexpr int kStoryFrames = 193;

// A clip class without labels, its layers bottom to top.
ClipDef clip(std::string cls, int frames, std::vector<Layer> layers) {
  ClipDef d;
  d.cls = std::move(cls);
  d.frames = frames;
  d.layers = std::move(layers);
  return d;
}

// ---- buttons ---------------------------------------------------------------

struct ButtonRow {
  const char* cls;
  const char* art;
  const char* label;
  float labelSize;
  float labelWidth;  // the face's width less a little padding
};

constexpr float kPrimaryLabel = 180;
constexpr float kSecondaryLabel = 140;

constexpr ButtonRow kButtons[] = {
    {"PlayButton", "screens/btn_primary", "Play", 24, kPrimaryLabel},
    {"ContinueButton", "screens/btn_primary", "Continue", 22, kPrimaryLabel},
    {"NextButton", "screens/btn_primary", "Next", 24, kPrimaryLabel},
    {"PlayAgainButton", "screens/btn_primary", "Play again", 22, kPrimaryLabel},
    {"hodwdcan_565", "screens/btn_secondary", "More games", 20, kSecondaryLabel},
    {"Symbol69copy2_570", "screens/btn_secondary", "Credits", 20, kSecondaryLabel},
    {"YesButton", "screens/btn_secondary", "Yes", 22, kSecondaryLabel},
    {"NoButton", "screens/btn_secondary", "No", 22, kSecondaryLabel},
    {"ExitButton", "screens/btn_secondary", "Exit", 22, kSecondaryLabel},
    {"NewGameButton", "screens/btn_secondary", "New game", 20, kSecondaryLabel},
    {"BackButton", "screens/btn_secondary", "Back", 22, kSecondaryLabel},
};

// Round buttons with an icon instead of a label.
constexpr std::array<std::pair<const char*, const char*>, 2> kIconButtons = {{
    {"RateButton", "screens/btn_rate"},
    {"Symbol373copy_229", "screens/btn_close"},
}};

// The engine draws text from the top of its box; this box puts one line's
// letters on the middle of y = 0.
Rect centredLine(float width, float size) {
  return {-width / 2, -0.6f * size, width, 1.3f * size};
}

void defineButtons(ClipLibrary& lib) {
  for (const ButtonRow& b : kButtons) {
    lib.define(clip(b.cls, 1,
                    {imageCentred(b.art, 0, 0),
                     text({}, centredLine(b.labelWidth, b.labelSize),
                          TextStyle{b.labelSize, kPlum, Align::Centre, true, false}, b.label)}));
  }
  for (const auto& [cls, art] : kIconButtons) lib.define(clip(cls, 1, {imageCentred(art, 0, 0)}));
}

// ---- the house on the moor at night (loader and title) ----------------------

constexpr float kWallTop = 352;  // stage y of the garden wall's top, where the cat walks
constexpr float kMoorFrontY = 310;

// Window centres in the house art, in the order the lamps come on while the
// game loads (the frame each one starts to glow).
struct HouseWindow {
  float x, y;
  int litAt;
};
constexpr HouseWindow kWindows[] = {
    {86, 192, 24},   {214, 192, 58},  {86, 128, 92},  {150, 126, 126},
    {214, 128, 158}, {277, 186, 190}, {150, 80, 220},
};

// Bright stars that twinkle over the moor; `phase` staggers them.
struct Star {
  float x, y;
  int phase;
};
constexpr Star kStars[] = {
    {70, 60, 0},   {236, 36, 7},  {640, 196, 14}, {452, 46, 3},   {610, 30, 10},
    {690, 120, 5}, {760, 64, 12}, {28, 206, 9},   {540, 150, 16},
};

// Alpha that swings between bright and dim every `period` frames, starting
// `phase` frames late, over `from..to`.
std::vector<Key> twinkle(float x, float y, int from, int to, int phase, int period = 18) {
  std::vector<Key> keys;
  keys.push_back({from, Place{.x = x, .y = y, .alpha = 1}});
  bool bright = false;
  for (int f = from + phase + period / 2; f < to; f += period, bright = !bright)
    keys.push_back({f, Place{.x = x, .y = y, .alpha = bright ? 1.0f : 0.3f}});
  keys.push_back({to, Place{.x = x, .y = y, .alpha = 1}});
  return keys;
}

Layer star(const Star& s, int from, int to) {
  return keyed(imageCentred("screens/star", s.x, s.y, from, to), twinkle(s.x, s.y, from, to, s.phase));
}

// ---- loader -----------------------------------------------------------------

void defineLoader(ClipLibrary& lib) {
  const float houseX = 240, houseY = 118;
  std::vector<Layer> l;
  l.push_back(image("screens/night_sky", 0, 0));
  for (const Star& s : kStars) l.push_back(star(s, 1, kLoaderFrames));
  // The moon climbs a little while the game loads.
  l.push_back(keyed(imageCentred("screens/moon", 130, 150),
                    {{2, Place{.x = 130, .y = 150}}, {kLoaderFrames, Place{.x = 130, .y = 110}, 0.5f}}));
  l.push_back(image("screens/house_night", houseX, houseY));
  // Someone walks through the house lighting the lamps, one window after another.
  for (const HouseWindow& w : kWindows) {
    const float x = houseX + w.x, y = houseY + w.y;
    l.push_back(keyed(imageCentred("screens/window_lit", x, y, w.litAt, kLoaderFrames),
                      {{w.litAt, Place{.x = x, .y = y, .alpha = 0}},
                       {w.litAt + 10, Place{.x = x, .y = y, .alpha = 1}, 0.5f}}));
  }
  l.push_back(image("screens/moor_front", 0, kMoorFrontY));

  // The cat sits at the left end of the wall, walks along it with a rocking
  // gait and sits down again near the right end.
  const float sitY = kWallTop - 53 + 28;   // cat_sit: pads 53 px below its top, 56 tall
  const float walkY = kWallTop - 43 + 23;  // cat_walk: pads 43 px below its top, 46 tall
  const float startX = 90, endX = 650;
  const int walkFrom = 8, walkTo = 214;
  l.push_back(imageCentred("screens/cat_sit", startX, sitY, 1, walkFrom - 1));
  std::vector<Key> gait;
  constexpr int kStep = 6;
  for (int f = walkFrom, i = 0; f <= walkTo; f += kStep, ++i) {
    const float x = startX + (endX - startX) * float(f - walkFrom) / float(walkTo - walkFrom);
    gait.push_back({f, Place{.x = x, .y = walkY - (i % 2 ? 1.5f : 0), .rotation = i % 2 ? 2.5f : -2.5f}});
  }
  gait.push_back({walkTo, Place{.x = endX, .y = walkY}});
  l.push_back(keyed(imageCentred("screens/cat_walk", startX, walkY, walkFrom, walkTo), gait));
  l.push_back(imageCentred("screens/cat_sit", endX, sitY, walkTo + 1, kLoaderFrames));

  l.push_back(text({}, Rect{0, 36, 800, 70}, TextStyle{56, kCream, Align::Centre, true, true}, "Trelvane"));
  l.push_back(
      text({}, Rect{0, 384, 800, 26}, TextStyle{20, kCream, Align::Centre, true, false}, "Loading\u2026"));
  // The bar fills from its left end: the fill image's origin is its left edge.
  l.push_back(image("screens/bar_track", 230, 414));
  l.push_back(keyed(image("screens/bar_fill", 246, 426, 2, kLoaderFrames),
                    {{2, Place{.x = 246, .y = 426, .scaleX = 0.03f}},
                     {70, Place{.x = 246, .y = 426, .scaleX = 0.32f}},
                     {110, Place{.x = 246, .y = 426, .scaleX = 0.41f}},
                     {190, Place{.x = 246, .y = 426, .scaleX = 0.82f}},
                     {kLoaderFrames, Place{.x = 246, .y = 426, .scaleX = 1}}}));
  lib.define(clip("Symbol1copy173_1", kLoaderFrames, std::move(l)));
}

// ---- story --------------------------------------------------------------------

struct StoryBeat {
  const char* art;
  const char* line;
  float textWidth;  // the last beat leaves room for the Next button
};
constexpr StoryBeat kBeats[] = {
    {"screens/story_letter",
     "Autumn, 1962. A letter from your great-aunt Maud called you to Trelvane House, alone on the moor.",
     460},
    {"screens/story_door",
     "You found the door open and the house silent. As you stepped inside, it swung shut behind you, and the "
     "old lock turned by itself.",
     460},
    {"screens/story_loves",
     "Maud loved three things: her cats, her puzzles and her archery. The way out is hidden in her four "
     "rooms.",
     460},
    {"screens/story_targets",
     "Find her clues. Open her locks. Two old targets guard the door: strike them both, and you are free.",
     416},
};
constexpr float kBeatTop = 30, kBeatPitch = 106, kPictureX = 50, kTextX = 164;
constexpr int kBeatEvery = 40;  // frames between the beats coming in
constexpr int kBeatFade = 20;

// A layer that slides 20 px in from the left while it fades in at `start`.
Layer slideIn(Layer l, float x, float y, int start) {
  return keyed(std::move(l), {{1, Place{.x = x - 20, .y = y, .alpha = 0}},
                              {start, Place{.x = x - 20, .y = y, .alpha = 0}},
                              {start + kBeatFade, Place{.x = x, .y = y, .alpha = 1}, 0.6f}});
}

void defineStory(ClipLibrary& lib) {
  std::vector<Layer> l;
  for (int i = 0; i < int(std::size(kBeats)); ++i) {
    const StoryBeat& b = kBeats[i];
    const float top = kBeatTop + kBeatPitch * float(i);
    const int start = 2 + kBeatEvery * i;
    l.push_back(slideIn(image(b.art, 0, 0), kPictureX, top, start));
    l.push_back(
        slideIn(text({}, Rect{0, 0, b.textWidth, 92}, TextStyle{20, kInk, Align::Left, false, true}, b.line),
                kTextX, top + 12, start + 6));
  }
  l.push_back(child("next_btn", "NextButton", 690, 420, kStoryFrames, kStoryFrames));
  lib.define(clip("Symbol206_54", kStoryFrames, std::move(l)));
}

// ---- popups -------------------------------------------------------------------

// The exit panel rests at y = -410, so all of it lies above local y = 410;
// brought down to y = 70 it covers the stage with the card in the middle.
void defineExitPanel(ClipLibrary& lib) {
  lib.define(clip("morebg_7_9", 1,
                  {image("screens/dim", 0, -70), imageCentred("screens/confirm_card", 400, 170),
                   text({}, Rect{235, 72, 330, 70}, TextStyle{26, kInk, Align::Centre, true, true},
                        "Leave Trelvane House for now?"),
                   child("yes", "YesButton", 304, 184), child("no", "NoButton", 496, 184),
                   child("rateBtn", "RateButton", 400, 252)}));
}

// Play with a saved game asks first, on the exit panel's card.
void defineNewGamePanel(ClipLibrary& lib) {
  lib.define(clip("NewGamePanel", 1,
                  {image("screens/dim", 0, 0), imageCentred("screens/confirm_card", 400, 240),
                   text({}, Rect{235, 166, 330, 70}, TextStyle{24, kInk, Align::Centre, true, true},
                        "Start a new game? Your saved game will be lost."),
                   child("newBtn", "NewGameButton", 304, 280), child("backBtn", "BackButton", 496, 280)}));
}

void defineConnectionPopup(ClipLibrary& lib) {
  lib.define(clip("Symbol1copy41_13", 1, {child("okBtn", "ExitButton", 400, 334)}));
  lib.define(clip(
      "ConnectionPopup", 1,
      {image("screens/dim", 0, 0), imageCentred("screens/popup_card", 400, 240),
       imageCentred("screens/icon_no_signal", 400, 132),
       text({}, Rect{170, 160, 460, 36}, TextStyle{28, kInk, Align::Centre, true, true}, "No connection"),
       text({}, Rect{190, 204, 420, 80}, TextStyle{20, kPlum, Align::Centre, false, true},
            "Trelvane needs a network connection. The game waits here until it is back."),
       child("okp", "Symbol1copy41_13", 0, 0)}));
}

// ---- the shell's small effects --------------------------------------------------

// Eight gold sparks fly out from the centre and fade.
void defineSparkleBurst(ClipLibrary& lib) {
  constexpr std::array<std::pair<float, float>, 8> kRays = {
      {{0, -44}, {32, -30}, {44, 0}, {30, 32}, {0, 42}, {-32, 30}, {-44, 0}, {-30, -32}}};
  std::vector<Layer> l;
  l.push_back(keyed(imageCentred("screens/sparkle", 0, 0, 2, 28),
                    {{2, Place{.scaleX = 0.4f, .scaleY = 0.4f, .alpha = 1}},
                     {8, Place{.scaleX = 1.6f, .scaleY = 1.6f, .rotation = 45, .alpha = 1}, 0.5f},
                     {20, Place{.scaleX = 0.6f, .scaleY = 0.6f, .rotation = 90, .alpha = 0}}}));
  for (int i = 0; i < int(kRays.size()); ++i) {
    const auto [dx, dy] = kRays[i];
    const float s = i % 2 ? 0.7f : 1.0f;
    l.push_back(
        keyed(imageCentred("screens/sparkle", 0, 0, 2, 28),
              {{2, Place{.scaleX = 0.3f, .scaleY = 0.3f, .alpha = 1}},
               {16, Place{.x = dx * 0.75f, .y = dy * 0.75f, .scaleX = s, .scaleY = s, .alpha = 1}, 0.6f},
               {28, Place{.x = dx, .y = dy, .scaleX = 0.4f, .scaleY = 0.4f, .rotation = 60, .alpha = 0}}}));
  }
  lib.define(clip("Symbol189_252", 28, std::move(l)));
}

// A warm streak of light sweeps from left to right across the thing below it.
void defineGlint(ClipLibrary& lib) {
  lib.define(clip("Symbol397_254", 32,
                  {keyed(imageCentred("screens/glint", -70, 0, 2, 32), {{2, Place{.x = -70, .alpha = 0}},
                                                                        {10, Place{.x = -35, .alpha = 0.9f}},
                                                                        {24, Place{.x = 35, .alpha = 0.9f}},
                                                                        {32, Place{.x = 70, .alpha = 0}}})}));
}

// A soft ring grows out and fades, twice.
void defineRingPulse(ClipLibrary& lib) {
  std::vector<Key> keys;
  for (int start : {2, 23}) {
    keys.push_back({start, Place{.scaleX = 0.3f, .scaleY = 0.3f, .alpha = 0.9f}});
    keys.push_back({start + 20, Place{.scaleX = 1.4f, .scaleY = 1.4f, .alpha = 0}, 0.5f});
  }
  lib.define(clip("Symbol397copy2_226", 44, {keyed(imageCentred("screens/ring", 0, 0, 2, 43), keys)}));
}

// Three puffs of dust rise, spread and thin out; it plays as soon as it is shown.
void defineDustPuff(ClipLibrary& lib) {
  constexpr std::array<std::pair<float, int>, 3> kPuffs = {{{-14, 1}, {12, 4}, {0, 8}}};
  std::vector<Layer> l;
  for (const auto& [dx, delay] : kPuffs) {
    l.push_back(
        keyed(imageCentred("screens/dust", dx, 0, delay, 38),
              {{delay, Place{.x = dx, .scaleX = 0.5f, .scaleY = 0.5f, .alpha = 0.85f}},
               {38, Place{.x = dx * 1.8f, .y = -42, .scaleX = 1.5f, .scaleY = 1.5f, .alpha = 0}, 0.5f}}));
  }
  lib.define(clip("Symbol1copy6_266", 38, std::move(l)));
}

void defineEffects(ClipLibrary& lib) {
  defineSparkleBurst(lib);
  defineGlint(lib);
  defineRingPulse(lib);
  defineDustPuff(lib);
  // A quick white flash over the whole stage.
  lib.define(clip(
      "darf_350", 6,
      {keyed(image("screens/flash", 0, 0, 2, 6), {{2, Place{.alpha = 0.85f}}, {6, Place{.alpha = 0}}})}));
  // The screen fade: black on frame 1, gone by frame 10.
  lib.define(clip("darf_46", 10,
                  {keyed(image("screens/black", 0, 0),
                         {{1, Place{.alpha = 1}}, {2, Place{.alpha = 1}}, {10, Place{.alpha = 0}}})}));
  // The way out: warm light grows from the gallery door until it fills the stage.
  constexpr float kDoorX = 400, kDoorY = 230;
  lib.define(
      clip("Symbol113_414", 43,
           {keyed(imageCentred("screens/door_light", kDoorX, kDoorY, 2, 43),
                  {{2, Place{.x = kDoorX, .y = kDoorY, .scaleX = 0.15f, .scaleY = 0.15f, .alpha = 0}},
                   {10, Place{.x = kDoorX, .y = kDoorY, .scaleX = 0.8f, .scaleY = 0.8f, .alpha = 1}},
                   {40, Place{.x = kDoorX, .y = kDoorY, .scaleX = 7, .scaleY = 7, .alpha = 1}, -0.4f}}),
            keyed(image("screens/warm_fill", 0, 0, 2, 43),
                  {{2, Place{.alpha = 0}}, {18, Place{.alpha = 0}}, {42, Place{.alpha = 1}, -0.3f}})}));
  lib.define(clip("Symbol124_256", 1, {image("screens/vignette", 0, 0)}));
  lib.define(clip("darf_353", 1, {}));
}

}  // namespace

void defineScreenClips(ClipLibrary& lib) {
  defineButtons(lib);
  defineLoader(lib);
  defineStory(lib);
  defineExitPanel(lib);
  defineNewGamePanel(lib);
  defineConnectionPopup(lib);
  defineEffects(lib);
}

std::vector<Layer> screenLayers() {
  std::vector<Layer> l;
  // 1: loader
  l.push_back(child("loader", "Symbol1copy173_1", 0, 0, 1, 1));

  // 2: title — the house on the moor at night with every lamp lit
  constexpr int kTitle = 2;
  const float houseX = 452, houseY = 118;
  l.push_back(image("screens/night_sky", 0, 0, kTitle, kTitle));
  for (const Star& s : kStars) l.push_back(star(s, kTitle, kTitle));
  l.push_back(imageCentred("screens/moon", 560, 92, kTitle, kTitle));
  l.push_back(image("screens/house_night", houseX, houseY, kTitle, kTitle));
  for (const HouseWindow& w : kWindows)
    l.push_back(imageCentred("screens/window_lit", houseX + w.x, houseY + w.y, kTitle, kTitle));
  l.push_back(image("screens/moor_front", 0, kMoorFrontY, kTitle, kTitle));
  l.push_back(imageCentred("screens/cat_sit", 52, kWallTop - 53 + 28, kTitle, kTitle));
  l.push_back(text({}, Rect{20, 92, 420, 70}, TextStyle{56, kCream, Align::Centre, true, true}, "Trelvane",
                   kTitle, kTitle));
  l.push_back(text({}, Rect{20, 162, 420, 28}, TextStyle{20, kParchment, Align::Centre, false, true},
                   "Escape from the house on the moor", kTitle, kTitle));
  l.push_back(child("play_btn", "PlayButton", 230, 250, kTitle, kTitle));
  l.push_back(child("loadbtn", "ContinueButton", 230, 328, kTitle, kTitle));
  l.push_back(child("rateBtn", "RateButton", 750, 48, kTitle, kTitle));
  l.push_back(child("newpop", "NewGamePanel", 0, 0, kTitle, kTitle));

  // 3: story page
  constexpr int kStory = 3;
  l.push_back(image("screens/story_bg", 0, 0, kStory, kStory));
  l.push_back(child("story", "Symbol206_54", 0, 0, kStory, kStory));
  l.push_back(child("rateBtn", "RateButton", 712, 56, kStory, kStory));

  // 8: final page — dawn, and the door stands open behind you
  constexpr int kFinal = 8;
  l.push_back(image("screens/final_bg", 0, 0, kFinal, kFinal));
  l.push_back(image("screens/score_card", 52, 96, kFinal, kFinal));
  l.push_back(text({}, Rect{26, 24, 420, 60}, TextStyle{48, kCream, Align::Centre, true, true},
                   "You escaped!", kFinal, kFinal));
  l.push_back(text({}, Rect{86, 132, 300, 26}, TextStyle{20, kPlum, Align::Centre, true, false}, "Your score",
                   kFinal, kFinal));
  l.push_back(text("total_txt", Rect{86, 160, 300, 70}, TextStyle{56, kInk, Align::Centre, true, true}, "0",
                   kFinal, kFinal));
  l.push_back(child("again_btn", "PlayAgainButton", 236, 292, kFinal, kFinal));
  l.push_back(child("rateBtn", "RateButton", 750, 48, kFinal, kFinal));
  l.push_back(child("more", "hodwdcan_565", 148, 420, kFinal, kFinal));
  l.push_back(child("credits", "Symbol69copy2_570", 324, 420, kFinal, kFinal));
  return l;
}

std::vector<Layer> overlayLayers() {
  return {
      child("endAnim", "Symbol113_414", 0, 0, 4, 7),
      child("BlackTween", "darf_46", 0, 0, 2, 7),
      child("backpop", "morebg_7_9", 0, -410, 1, 8),
      child("popUp", "ConnectionPopup", 0, 0, 1, 8),
  };
}

}  // namespace game
