// Layout of the gallery, the long panelled corridor to the front door: the
// room view and its six close-ups (the dusty painting, the clouded mirror,
// the cabinet of curiosities, Maud's chart, the carved chest and the quiver
// box), their zoomed contents, the three dial locks with their dials and the
// pickups the locks give up.
//
// The gallery's pictures are drawn in stage coordinates: each file's viewBox
// starts at the stage point where its top-left corner belongs. A close-up's
// content stands at the panel's open position, so a stage point is placed in
// the content by subtracting the panel's place and its open offset.
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/clip_def.hpp"
#include "game/puzzles/archery.hpp"
#include "game/rooms/room_kit.hpp"
#include "game/rooms/room_layouts.hpp"
#include "game/shell/palette.hpp"

namespace game {

const Room& gallery() {
  using V = MyVar;
  using D = Effect::Does;
  static const Room room{
      .label = "f3",
      .frame = 7,
      .instance = "ff",
      .cls = "Symbol30_511",
      .name = "gallery",
      .closeUps =
          {
              // The dusty painting: brushed clean, it shows the balloons.
              {.cls = "Symbol45_512",
               .name = "dusty painting",
               .spot = {135, 148, 49, -53},
               .gate = {.closedBy = {&V::num_5342_used, &V::colors_used}},
               .hotspot = Hotspot{.cls = "Symbol15_514",
                                  .instance = "mc",
                                  .uses = {{.area = "w1",
                                            .needs = Item::Brush,
                                            .done = &V::brush_hit,
                                            .from = 2,
                                            .lock = 2,
                                            .unlock = 68,
                                            .stop = 69}},
                                  .effects = {{.frame = 2, .does = D::SetFlag, .flag = &V::num_5342_seen},
                                              {.frame = 2, .does = D::SetFlag, .flag = &V::colors_seen}}}},
              // The misted mirror: sprayed, then wiped with the cloth.
              {.cls = "Symbol46_553",
               .name = "misted mirror",
               .spot = {665, 140, -2.9f, -3.9f},
               .gate = {.closedBy = {&V::ABDK_used}},
               .hotspot = Hotspot{.cls = "Symbol50_554",
                                  .instance = "mc",
                                  .uses = {{.area = "w1",
                                            .needs = Item::Spray,
                                            .done = &V::spray_hit,
                                            .from = 2,
                                            .lock = 2,
                                            .unlock = 18,
                                            .stop = 19},
                                           {.area = "w2",
                                            .needs = Item::Cloth,
                                            .done = &V::cloth_hit,
                                            .from = 20,
                                            .lock = 20,
                                            .unlock = 47,
                                            .stop = 48}},
                                  .effects = {{.frame = 20, .does = D::SetFlag, .flag = &V::ABDK_seen}}}},
              // The cabinet of curiosities with the switch.
              {.cls = "Symbol18_528",
               .name = "cabinet of curiosities",
               .spot = {207, 266, 120.75f, -100.75f},
               .solved = &V::fly_used,
               .frames = {17, 23, 24},
               .rewards = {{.child = "sk", .item = Item::Switch, .x = 0, .y = 12}},
               .lock = Lock{.cls = "Symbol103_530",
                            .dials = {"Dial_gallery_dots", "Dial_gallery_dots", "Dial_gallery_dots"},
                            .code = {2, 3, 4},
                            .clues = {&V::fly_seen},
                            .used = &V::fly_used}},
              // Maud's chart: the clue of the cash box in the study.
              {.cls = "Symbol88_550",
               .name = "chart on the back wall",
               .spot = {303, 243, 84.95f, -5.95f},
               .openSeconds = 0.3,
               .content = "LineChartClue",
               .gate = {.closedBy = {&V::line_used}},
               .seen = &V::line_seen},
              // The carved chest with two cat figures.
              {.cls = "Symbol17_518",
               .name = "carved chest",
               .spot = {668, 354, -142.95f, 28.3f},
               .solved = &V::kjjs_used,
               .frames = {17, 23, 24},
               .rewards = {{.child = "sk", .item = Item::Cat1, .x = -30, .y = -26},
                           {.child = "sk1", .item = Item::Cat2, .x = 30, .y = -26}},
               .lock = Lock{.cls = "Symbol107_522",
                            .dials = {"Dial_gallery_letters_H", "Dial_gallery_letters_C",
                                      "Dial_gallery_letters_C", "Dial_gallery_letters_I"},
                            .code = {4, 8, 8, 11},
                            .clues = {&V::kjjs_seen},
                            .used = &V::kjjs_used,
                            .squeeze = 0.6f,
                            .rest = 0.8f}},
              // The quiver box with the pencil and the key.
              {.cls = "Symbol20_536",
               .name = "quiver box",
               .spot = {576, 266, -46.1f, -79.7f},
               .openSeconds = 0.3,
               .solved = &V::diagonal_used,
               .frames = {13, 22, 23},
               .rewards = {{.child = "sk", .item = Item::Pencil, .x = 0, .y = -28},
                           {.child = "sk1", .item = Item::Key, .x = 0, .y = 34}},
               .lock = Lock{.cls = "Symbol105_539",
                            .dials = {"Dial_gallery_strokes", "Dial_gallery_strokes", "Dial_gallery_strokes",
                                      "Dial_gallery_strokes"},
                            .code = {1, 2, 2, 1},
                            .clues = {&V::diagonal_seen},
                            .used = &V::diagonal_used},
               .coins = {{15, "Symbol175_545"},
                         {16, "Symbol170_543"},
                         {17, "Symbol174_544"},
                         {18, "Symbol169_542"}}},
          },
      .coins = {{7, "Symbol161_521"}, {8, "Symbol159_519"}, {9, "Symbol160_520"}},
  };
  return room;
}

namespace {

using palette::kInk;
using palette::kPlum;

using eng::Align;
using eng::ClipDef;
using eng::Key;
using eng::Layer;
using eng::Place;
using eng::Rect;
using eng::TextStyle;

std::string art(const char* name) {
  return std::string("rooms/gallery/") + name;
}

// The close-ups, by number: m1 the painting on the left wall, m2 the mirror
// on the right wall, m3 the cabinet against the left wall, m4 the chart on
// the far wall left of the door, m5 the chest on the floor by the right
// wall, m6 the quiver box against the right wall.
constexpr int kPainting = 1, kMirror = 2, kCabinet = 3, kChart = 4, kChest = 5, kQuiver = 6;
const CloseUp& closeUp(int n) {
  return gallery().closeUp(n);
}

// A picture of the gallery and the stage point of its top-left corner.
struct Piece {
  const char* name;
  float x, y;
};
constexpr Piece kPaintingSmall{"painting_small", 78, 78};
constexpr Piece kPaintingZoom{"painting_zoom", 0, 0};
constexpr Piece kPaintingDust{"painting_dust", 180, 86};
constexpr Piece kMirrorSmall{"mirror_small", 624, 70};
constexpr Piece kMirrorZoom{"mirror_zoom", 0, 0};
constexpr Piece kMirrorFog{"mirror_fog", 260, 76};
constexpr Piece kMirrorWet{"mirror_wet", 260, 76};
constexpr Piece kChartSmall{"chart_small", 264, 194};
constexpr Piece kChartZoom{"chart_zoom", 0, 0};
constexpr Piece kCabinetSmall{"cabinet_small", 158, 190};
constexpr Piece kCabinetSmallOpen{"cabinet_small_open", 158, 190};
constexpr Piece kCabinetZoom{"cabinet_zoom", 0, 0};
constexpr Piece kCabinetDrawer{"cabinet_zoom_drawer", 190, 260};
constexpr Piece kCabinetInside{"cabinet_zoom_inside", 182, 252};
constexpr Piece kChestSmall{"chest_small", 604, 284};
constexpr Piece kChestSmallOpen{"chest_small_open", 604, 284};
constexpr Piece kChestZoom{"chest_zoom", 0, 0};
constexpr Piece kChestLid{"chest_zoom_lid", 106, 58};
constexpr Piece kChestInside{"chest_zoom_inside", 110, 36};
constexpr Piece kQuiverSmall{"quiver_small", 536, 176};
constexpr Piece kQuiverSmallOpen{"quiver_small_open", 536, 176};
constexpr Piece kQuiverZoom{"quiver_zoom", 0, 0};
constexpr Piece kQuiverHatch{"quiver_zoom_hatch", 234, 186};
constexpr Piece kQuiverInside{"quiver_zoom_inside", 234, 186};

Layer inContent(const Spot& s, const Piece& p, int from = 1, int to = eng::kLastFrame) {
  return eng::image(art(p.name), s.cx(p.x), s.cy(p.y), from, to);
}
Layer inPanel(const Spot& s, const Piece& p, int from = 1, int to = eng::kLastFrame) {
  return eng::image(art(p.name), s.px(p.x), s.py(p.y), from, to);
}
// A tap area given in stage coordinates.
Layer tapArea(const Spot& s, std::string name, Rect stage, int from = 1, int to = eng::kLastFrame) {
  return eng::hitArea(std::move(name), Rect{s.cx(stage.x), s.cy(stage.y), stage.w, stage.h}, from, to);
}

Place at(float x, float y, float scale = 1, float alpha = 1, float rotation = 0) {
  Place p;
  p.x = x;
  p.y = y;
  p.scaleX = p.scaleY = scale;
  p.alpha = alpha;
  p.rotation = rotation;
  return p;
}

// Frames 1 and 2 of a plain panel: the object, then the content opening over it.
ClipDef plainPanel(const CloseUp& c, const Piece& small) {
  return panelDef(c, {inPanel(c.spot, small, 1, 2)});
}

// ---------------------------------------------------------------------------
// Dials. Each is centred on its origin, so a turn squeezes it in place.

constexpr int kDots = 6;
constexpr int kLetters = 26;
constexpr int kStrokes = 4;

// Where the dots of N stand on the ivory wheel, dice fashion.
struct DotPattern {
  int count;
  std::array<std::pair<float, float>, 6> at;
};
constexpr std::array<DotPattern, kDots> kDotPatterns = {{
    {1, {{{0, 0}}}},
    {2, {{{-13, -19}, {13, 19}}}},
    {3, {{{-14, -22}, {0, 0}, {14, 22}}}},
    {4, {{{-13, -19}, {13, -19}, {-13, 19}, {13, 19}}}},
    {5, {{{-14, -22}, {14, -22}, {0, 0}, {-14, 22}, {14, 22}}}},
    {6, {{{-13, -24}, {13, -24}, {-13, 0}, {13, 0}, {-13, 24}, {13, 24}}}},
}};

void defineDotDial(eng::ClipLibrary& lib) {
  ClipDef d{"Dial_gallery_dots", kDots, {}, {eng::image(art("dial_dots_face"), -38, -48)}};
  for (int n = 1; n <= kDots; ++n) {
    const DotPattern& p = kDotPatterns[n - 1];
    for (int k = 0; k < p.count; ++k) {
      d.layers.push_back(eng::imageCentred(art("dial_dot"), p.at[k].first, p.at[k].second, n, n));
    }
  }
  lib.define(std::move(d));
}

// Brass tumblers with one letter each; frame 1 shows the starting letter,
// every frame after it the next one, Z running on to A.
void defineLetterDial(eng::ClipLibrary& lib, const std::string& cls, char first) {
  constexpr float kSize = 50;
  ClipDef d{cls, kLetters, {}, {eng::image(art("dial_tumbler"), -46, -58)}};
  for (int n = 1; n <= kLetters; ++n) {
    const std::string letter(1, char('A' + (first - 'A' + n - 1) % kLetters));
    d.layers.push_back(eng::text({}, Rect{-36, -0.6f * kSize, 72, 1.3f * kSize},
                                 TextStyle{kSize, kInk, Align::Centre, true, true}, letter, n, n));
  }
  lib.define(std::move(d));
}

// Ivory tiles with an inlaid stroke: │ ╱ ─ ╲, one turned stroke.
constexpr std::array<float, kStrokes> kStrokeAngles = {0, 45, 90, 135};

void defineStrokeDial(eng::ClipLibrary& lib) {
  ClipDef d{"Dial_gallery_strokes", kStrokes, {}, {eng::image(art("dial_tile"), -39, -48)}};
  for (int n = 1; n <= kStrokes; ++n) {
    d.layers.push_back(
        eng::placed(eng::imageCentred(art("dial_stroke"), 0, 0, n, n), at(0, 0, 1, 1, kStrokeAngles[n - 1])));
  }
  lib.define(std::move(d));
}

// A reward rising out of its container in the room and settling where its
// pickup will lie on the last frame.
Layer rising(Item item, float x, float y, int from, int settled, int to) {
  return eng::keyed(eng::imageCentred(itemInfo(item).icon, x, y, from, to),
                    {{from, at(x, y + 14, 0.3f, 0)}, {settled, at(x, y, 1, 1), 0.6f}, {to, at(x, y, 1, 1)}});
}

// A brass glint over a lock plate as it springs.
Layer glint(float x, float y, int from) {
  return eng::keyed(
      eng::imageCentred("screens/sparkle", x, y, from, from + 5),
      {{from, at(x, y, 0.6f, 1)}, {from + 2, at(x, y, 3, 1), 0.5f}, {from + 5, at(x, y, 4, 0)}});
}

// A zoomed picture of the solved animation: full until `fadeFrom`, faded
// out on `to`, when the panel has handed the room back.
Layer zoomed(const Spot& s, const Piece& p, int from, int fadeFrom, int to, float startAlpha = 1) {
  const float x = s.px(p.x), y = s.py(p.y);
  std::vector<Key> keys{{from, at(x, y, 1, startAlpha)}};
  if (fadeFrom > from) keys.push_back({fadeFrom, at(x, y, 1, 1)});
  keys.push_back({to, at(x, y, 1, 0.15f)});
  return eng::keyed(inPanel(s, p, from, to), std::move(keys));
}

// ---------------------------------------------------------------------------
// m1: the painting. Brushing the dust off shows four balloons, numbered and
// coloured: the clue of two locks.

constexpr Rect kCanvas{180, 86, 440, 268};

// The brush's strokes across the canvas, one key every six frames.
constexpr std::array<std::pair<float, float>, 11> kBrushPath = {{
    {250, 130},
    {560, 150},
    {260, 190},
    {560, 210},
    {250, 250},
    {560, 260},
    {260, 300},
    {560, 310},
    {300, 160},
    {520, 240},
    {420, 300},
}};

void definePainting(eng::ClipLibrary& lib) {
  const CloseUp& c = closeUp(kPainting);
  const Spot& s = c.spot;
  const Hotspot& h = *c.hotspot;
  const Use& use = h.uses[0];
  const int kBrushFrames = use.stop;
  std::vector<Key> brush{{1, at(s.cx(600), s.cy(110), 2, 0)}};
  int f = 3;
  for (const auto& [x, y] : kBrushPath) {
    brush.push_back({f, at(s.cx(x), s.cy(y), 2, 1, (f / 6) % 2 ? 18.0f : -12.0f), 0.3f});
    f += 6;
  }
  brush.push_back({f + 4, at(s.cx(660), s.cy(330), 2, 0)});

  const float dx = s.cx(kPaintingDust.x), dy = s.cy(kPaintingDust.y);
  lib.define(ClipDef{h.cls,
                     kBrushFrames,
                     {{"a3", kBrushFrames}},
                     {
                         inContent(s, kPaintingZoom),
                         eng::keyed(inContent(s, kPaintingDust),
                                    {{1, at(dx, dy, 1, 1)}, {6, at(dx, dy, 1, 1)}, {62, at(dx, dy, 1, 0)}}),
                         eng::keyed(eng::imageCentred(itemInfo(use.needs).icon, 0, 0, 1, kBrushFrames - 1),
                                    std::move(brush)),
                         tapArea(s, use.area, kCanvas),
                         closeButton(s),
                     }});
  lib.define(plainPanel(c, kPaintingSmall));
}

// ---------------------------------------------------------------------------
// m2: the mirror. Sprayed, it runs wet and streaky; wiped with the cloth it
// comes clean and shows "A B D K" traced in the glass.

constexpr Rect kGlass{280, 96, 240, 260};

constexpr std::array<std::pair<float, float>, 6> kSprayPath = {{
    {560, 110},
    {560, 180},
    {560, 250},
    {560, 320},
    {540, 360},
    {600, 380},
}};
constexpr std::array<std::pair<float, float>, 9> kClothPath = {{
    {330, 150},
    {460, 140},
    {350, 210},
    {470, 220},
    {330, 270},
    {460, 290},
    {360, 330},
    {440, 250},
    {400, 200},
}};

void defineMirror(eng::ClipLibrary& lib) {
  const CloseUp& c = closeUp(kMirror);
  const Spot& s = c.spot;
  const Hotspot& h = *c.hotspot;
  const Use& spraying = h.uses[0];
  const Use& wiping = h.uses[1];
  const int kMirrorWetFrame = spraying.stop;  // "a1": sprayed, waiting for the cloth
  const int kMirrorWipeFrame = wiping.from;   // "a2": the cloth starts
  const int kMirrorFrames = wiping.stop;
  std::vector<Key> spray{{1, at(s.cx(600), s.cy(90), 1.8f, 0)}};
  for (size_t k = 0; k < kSprayPath.size(); ++k) {
    spray.push_back({int(2 + k * 3), at(s.cx(kSprayPath[k].first), s.cy(kSprayPath[k].second), 1.8f,
                                        k + 1 < kSprayPath.size() ? 1.0f : 0.0f)});
  }
  std::vector<Key> cloth{{kMirrorWipeFrame, at(s.cx(600), s.cy(200), 2.2f, 0)}};
  for (size_t k = 0; k < kClothPath.size(); ++k) {
    cloth.push_back(
        {int(22 + k * 3),
         at(s.cx(kClothPath[k].first), s.cy(kClothPath[k].second), 2.2f, 1, k % 2 ? 10.0f : -10.0f), 0.3f});
  }
  cloth.push_back({kMirrorFrames - 1, at(s.cx(620), s.cy(340), 2.2f, 0)});

  const float gx = s.cx(kMirrorFog.x), gy = s.cy(kMirrorFog.y);
  lib.define(ClipDef{
      h.cls,
      kMirrorFrames,
      {{"a1", kMirrorWetFrame}, {"a2", kMirrorWipeFrame}, {"a3", kMirrorFrames}},
      {
          inContent(s, kMirrorZoom),
          eng::keyed(inContent(s, kMirrorFog),
                     {{1, at(gx, gy, 1, 1)}, {kMirrorWipeFrame, at(gx, gy, 1, 1)}, {44, at(gx, gy, 1, 0)}}),
          eng::keyed(inContent(s, kMirrorWet), {{1, at(gx, gy, 1, 0)},
                                                {3, at(gx, gy, 1, 0)},
                                                {16, at(gx, gy, 1, 1)},
                                                {kMirrorWipeFrame, at(gx, gy, 1, 1)},
                                                {42, at(gx, gy, 1, 0)}}),
          eng::keyed(eng::imageCentred(itemInfo(spraying.needs).icon, 0, 0, 1, kMirrorWetFrame - 1),
                     std::move(spray)),
          eng::keyed(
              eng::imageCentred(itemInfo(wiping.needs).icon, 0, 0, kMirrorWipeFrame, kMirrorFrames - 1),
              std::move(cloth)),
          tapArea(s, spraying.area, kGlass, 1, kMirrorWetFrame - 1),
          tapArea(s, wiping.area, kGlass, kMirrorWetFrame, kMirrorFrames),
          closeButton(s),
      }});
  lib.define(plainPanel(c, kMirrorSmall));
}

// ---------------------------------------------------------------------------
// m4: Maud's chart on graph paper; the line's four points read 4, 2, 5, 7.

constexpr int kChartValues = 9;
constexpr float kChartBase = 336;  // stage y of value 1
constexpr float kChartStep = 28;   // stage px per unit

void defineChart(eng::ClipLibrary& lib) {
  const CloseUp& c = closeUp(kChart);
  const Spot& s = c.spot;
  ClipDef content{c.content, 1, {}, {inContent(s, kChartZoom)}};
  const TextStyle number = TextStyle{20, kInk, Align::Right, true, false};
  for (int v = 1; v <= kChartValues; ++v) {
    const float y = kChartBase - (v - 1) * kChartStep;
    content.layers.push_back(eng::text({}, Rect{s.cx(224), s.cy(y - 12), 34, 26}, number, std::to_string(v)));
  }
  content.layers.push_back(eng::text({}, Rect{s.cx(300), s.cy(82), 240, 26},
                                     TextStyle{20, kPlum, Align::Centre, true, true}, "Bull's-eyes"));
  content.layers.push_back(closeButton(s));
  lib.define(std::move(content));
  lib.define(plainPanel(c, kChartSmall));
}

// ---------------------------------------------------------------------------
// The three lock panels share one shape: the object in the room, the lock
// opening over it, a short solved animation in the zoom, then the object open
// in the room with its rewards.

struct LockPanel {
  int closeUp;  // m<N>
  Piece small, smallOpen;
  std::vector<Layer> solved;            // the zoomed animation, frames 3 .. hand-back - 1
  std::vector<eng::Vec2> coinsAt = {};  // where its coins lie, in the panel
  // The dials hold the code that opened the lock until `still`, then fade
  // out by `gone` with the part they sit on.
  const std::vector<std::pair<float, float>>* dialsAt = nullptr;
  int still = 3, gone = 3;
};

// The dials of a lock as it opened: each dial's own layers at its code
// position, moved to its place in the panel.
void addDialsAtCode(const eng::ClipLibrary& lib, const CloseUp& c, const LockPanel& p,
                    std::vector<Layer>& out) {
  const Spot& s = c.spot;
  const Lock& lock = *c.lock;
  const float scale = lock.rest;
  for (size_t k = 0; k < p.dialsAt->size() && k < lock.dials.size(); ++k) {
    const eng::ClipDef* dial = lib.find(lock.dials[k]);
    if (dial == nullptr) continue;
    const int position = lock.code[k];
    const float x = s.px((*p.dialsAt)[k].first), y = s.py((*p.dialsAt)[k].second);
    for (const Layer& l : dial->layers) {
      if (position < l.from || position > l.to) continue;
      Layer shown = l;
      shown.from = 3;
      shown.to = p.gone;
      Place pl = l.at;
      pl.x = x + l.at.x * scale;
      pl.y = y + l.at.y * scale;
      pl.scaleX *= scale;
      pl.scaleY *= scale;
      Place faded = pl;
      faded.alpha = 0;
      out.push_back(eng::keyed(std::move(shown), {{3, pl}, {p.still, pl}, {p.gone, faded}}));
    }
  }
}

void defineLockPanel(eng::ClipLibrary& lib, const LockPanel& p) {
  const CloseUp& c = closeUp(p.closeUp);
  const Spot& s = c.spot;
  const Solved& f = c.frames;
  std::vector<Layer> inRoom{inPanel(s, p.small, 1, f.handBack - 1),
                            inPanel(s, p.smallOpen, f.handBack, f.last)};
  std::vector<Layer> solved = p.solved;
  if (p.dialsAt != nullptr) addDialsAtCode(lib, c, p, solved);
  for (const Reward& r : c.rewards)
    solved.push_back(rising(r.item, r.x, r.y, f.handBack, f.last - 3, f.last - 1));
  lib.define(panelDef(c, std::move(inRoom), std::move(solved), p.coinsAt));
}

// The lock clip of a close-up: its pictures, then its dials at their stage
// places, each placed by `place`, then the close button.
void defineLock(eng::ClipLibrary& lib, const CloseUp& c, std::vector<Layer> pictures,
                const std::vector<std::pair<float, float>>& dialsAt, float scale = 1) {
  const Spot& s = c.spot;
  const Lock& lock = *c.lock;
  ClipDef def{lock.cls, 1, {}, std::move(pictures)};
  for (size_t k = 0; k < dialsAt.size(); ++k) {
    Layer dial = eng::child(Lock::dialName(int(k) + 1), lock.dials[k], s.cx(dialsAt[k].first),
                            s.cy(dialsAt[k].second));
    if (scale != 1)
      dial = eng::placed(eng::child(dial.name, dial.cls, 0, 0), at(dial.at.x, dial.at.y, scale));
    def.layers.push_back(std::move(dial));
  }
  def.layers.push_back(closeButton(s));
  lib.define(std::move(def));
}

// m3: the cabinet of curiosities; three dot wheels on its drawer.
const std::vector<std::pair<float, float>> kCabinetDials = {{318, 320}, {400, 320}, {482, 320}};

void defineCabinet(eng::ClipLibrary& lib) {
  const CloseUp& c = closeUp(kCabinet);
  const Spot& s = c.spot;
  defineLock(lib, c, {inContent(s, kCabinetZoom), inContent(s, kCabinetDrawer)}, kCabinetDials);

  const int kHandBack = c.frames.handBack;
  const float dx = s.px(kCabinetDrawer.x), dy = s.py(kCabinetDrawer.y);
  // The drawer slides out toward us: down and a little larger, about its middle.
  Layer drawer = eng::keyed(inPanel(s, kCabinetDrawer, 3, kHandBack - 1),
                            {{3, at(dx, dy)},
                             {6, at(dx, dy)},
                             {12, at(dx - 8, dy + 52, 1.04f), 0.5f},
                             {13, at(dx - 8, dy + 52, 1.04f)},
                             {kHandBack - 1, at(dx - 8, dy + 52, 1.04f, 0.15f)}});
  defineLockPanel(
      lib, LockPanel{
               kCabinet,
               kCabinetSmall,
               kCabinetSmallOpen,
               {zoomed(s, kCabinetZoom, 3, 13, kHandBack - 1),
                zoomed(s, kCabinetInside, 3, 13, kHandBack - 1, 0), drawer, glint(s.px(400), s.py(320), 3)},
               {},
               &kCabinetDials,
               6,
               9,
           });
}

// m5: the carved chest; four letter tumblers from H, C, C and I. The lock
// rests its dials below full size, so they stand at that scale from the start.
const std::vector<std::pair<float, float>> kChestDials = {{280, 262}, {360, 262}, {440, 262}, {520, 262}};

void defineChest(eng::ClipLibrary& lib) {
  const CloseUp& c = closeUp(kChest);
  const Spot& s = c.spot;
  defineLock(lib, c, {inContent(s, kChestZoom), inContent(s, kChestLid)}, kChestDials, c.lock->rest);

  const int kHandBack = c.frames.handBack;
  const float lx = s.px(kChestLid.x), ly = s.py(kChestLid.y);
  // The lid swings back on its hinges: it rises and foreshortens away.
  Layer lid = eng::keyed(inPanel(s, kChestLid, 3, kHandBack - 1),
                         {{3, at(lx, ly)},
                          {6, at(lx, ly)},
                          {12, Place{.x = lx, .y = ly - 40, .scaleY = 0.25f, .alpha = 0}, 0.4f},
                          {kHandBack - 1, Place{.x = lx, .y = ly - 40, .scaleY = 0.25f, .alpha = 0}}});
  defineLockPanel(
      lib, LockPanel{
               kChest,
               kChestSmall,
               kChestSmallOpen,
               {zoomed(s, kChestZoom, 3, 13, kHandBack - 1), zoomed(s, kChestInside, 3, 13, kHandBack - 1, 0),
                lid, glint(s.px(400), s.py(262), 3)},
               {},
               &kChestDials,
               13,
               kHandBack - 1,
           });
}

// m6: the quiver box; four stroke tiles on its hatch. Behind the hatch wait
// a pencil and a key.
const std::vector<std::pair<float, float>> kQuiverDials = {{289, 268}, {363, 268}, {437, 268}, {511, 268}};

void defineQuiver(eng::ClipLibrary& lib) {
  const CloseUp& c = closeUp(kQuiver);
  const Spot& s = c.spot;
  defineLock(lib, c, {inContent(s, kQuiverZoom), inContent(s, kQuiverHatch)}, kQuiverDials);

  const int kHandBack = c.frames.handBack;
  const float hx = s.px(kQuiverHatch.x), hy = s.py(kQuiverHatch.y);
  // The hatch falls open on its bottom hinges.
  Layer hatch = eng::keyed(inPanel(s, kQuiverHatch, 3, kHandBack - 1),
                           {{3, at(hx, hy)},
                            {5, at(hx, hy)},
                            {10, Place{.x = hx, .y = hy + 160, .scaleY = 0.12f}, -0.5f},
                            {kHandBack - 1, Place{.x = hx, .y = hy + 160, .scaleY = 0.12f, .alpha = 0.15f}}});
  // What lies in the niche, seen big before the room comes back.
  auto inNiche = [&](Item item, float x, float y) {
    const float px = s.px(x), py = s.py(y);
    return eng::keyed(eng::imageCentred(itemInfo(item).icon, px, py, 3, kHandBack - 1),
                      {{3, at(px, py, 1.8f, 0)},
                       {6, at(px, py, 1.8f, 0)},
                       {9, at(px, py, 1.8f, 1)},
                       {kHandBack - 1, at(px, py, 1.8f, 0.15f)}});
  };
  defineLockPanel(
      lib, LockPanel{
               kQuiver,
               kQuiverSmall,
               kQuiverSmallOpen,
               {zoomed(s, kQuiverZoom, 3, 9, kHandBack - 1), zoomed(s, kQuiverInside, 3, 9, kHandBack - 1, 0),
                inNiche(c.rewards[0].item, 340, 300), inNiche(c.rewards[1].item, 460, 300), hatch,
                glint(s.px(400), s.py(268), 3)},
               // Coins at the box's foot.
               coinHeap({1, 3}, 0, 70, 26, 10),
               &kQuiverDials,
               5,
               7,
           });
}

// ---------------------------------------------------------------------------
// m7: the archery. The bow hangs on the bracket below the painting; the two
// targets of the far wall are the room's own art, so the clip adds only the
// bow, the arrows in flight and in the targets, the rings that mark the
// armed target, and at the winning shot the front door swinging open.

struct Point {
  float x, y;
};
constexpr Point kBowAt{140, 244};  // the bow's centre on the bracket
constexpr Point kNock{132, 242};   // where an arrow leaves the string
constexpr Point kTarget1{303, 150};
constexpr Point kTarget2{497, 150};
constexpr float kTargetPad = 64;   // a finger-sized tap on each target
constexpr float kFlightHalf = 30;  // half the flying arrow's length
constexpr float kStuckHalf = 19;   // half the shaft left outside the target
constexpr float kDegrees = 57.29578f;
constexpr int kRingFrames = 5;  // the hit's ring is gone before the clip stops on "s2"

// One shot: the arrow flies from the string to the target, sticks there,
// and a ring of light marks the hit.
std::vector<Layer> shot(Point target, int from, int arrives) {
  const float dx = target.x - kNock.x, dy = target.y - kNock.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  const float ux = dx / len, uy = dy / len;
  const float angle = std::atan2(dy, dx) * kDegrees;
  const Point start{kNock.x + kFlightHalf * ux, kNock.y + kFlightHalf * uy};
  const Point end{target.x - (kFlightHalf - 6) * ux, target.y - (kFlightHalf - 6) * uy};
  const Point stuck{target.x - kStuckHalf * ux, target.y - kStuckHalf * uy};
  return {
      eng::keyed(eng::imageCentred(art("arrow_flight"), start.x, start.y, from, arrives - 1),
                 {{from, at(start.x, start.y, 1, 1, angle)}, {arrives - 1, at(end.x, end.y, 1, 1, angle)}}),
      eng::placed(eng::imageCentred(art("arrow_stuck"), 0, 0, arrives, archery::kFrames),
                  at(stuck.x, stuck.y, 1, 1, angle)),
      eng::keyed(eng::imageCentred("screens/ring", target.x, target.y, arrives, arrives + kRingFrames),
                 {{arrives, at(target.x, target.y, 0.3f, 1)},
                  {arrives + kRingFrames, at(target.x, target.y, 0.8f, 0), 0.5f}}),
  };
}

void defineArchery(eng::ClipLibrary& lib) {
  using namespace archery;
  lib.define(ClipDef{
      "TargetCue",
      30,
      {},
      {
          eng::keyed(
              eng::imageCentred(art("target_cue"), 0, 0),
              {{1, at(0, 0, 1, 0.95f)}, {15, at(0, 0, 1.14f, 0.45f), 0.4f}, {30, at(0, 0, 1, 0.95f), -0.4f}}),
      }});

  const Point door{400, 232};
  ClipDef def{
      kClass, kFrames, {{"s1", kFirstShot}, {"s2", kFirstHit}, {"s3", kSecondShot}, {"s4", kWon}}, {}};
  // The winning shot opens the front door onto the moor and fills the
  // gallery with its light.
  def.layers.push_back(eng::keyed(eng::image(art("door_open"), 340, 136, 40, kFrames),
                                  {{40, at(340, 136, 1, 0)}, {70, at(340, 136, 1, 1), 0.3f}}));
  def.layers.push_back(eng::placed(eng::imageCentred("screens/door_light", door.x, door.y, kWon, kWon),
                                   at(door.x, door.y, 1.3f, 0.9f)));
  // The bow twangs at each shot.
  def.layers.push_back(
      eng::keyed(eng::imageCentred(art("bow_mounted"), kBowAt.x, kBowAt.y, kMounted, kFrames),
                 {{kMounted, at(kBowAt.x, kBowAt.y)},
                  {kFirstShot, Place{.x = kBowAt.x, .y = kBowAt.y, .scaleX = 0.86f}},
                  {kFirstShot + 4, at(kBowAt.x, kBowAt.y), 0.5f},
                  {kSecondShot - 1, at(kBowAt.x, kBowAt.y)},
                  {kSecondShot, Place{.x = kBowAt.x, .y = kBowAt.y, .scaleX = 0.86f}},
                  {kSecondShot + 4, at(kBowAt.x, kBowAt.y), 0.5f}}));
  for (Layer& l : shot(kTarget1, kFirstShot, kFirstShot + 9)) def.layers.push_back(std::move(l));
  for (Layer& l : shot(kTarget2, kSecondShot, kSecondShot + 10)) def.layers.push_back(std::move(l));
  // Its light grows out of the doorway over everything, then fills the room.
  def.layers.push_back(eng::keyed(eng::imageCentred("screens/door_light", door.x, door.y, 50, kEnd),
                                  {{50, at(door.x, door.y, 0.3f, 0)},
                                   {80, at(door.x, door.y, 1.4f, 1), 0.4f},
                                   {kEnd - 3, at(door.x, door.y, 6, 1), -0.4f}}));
  def.layers.push_back(eng::keyed(eng::image("screens/warm_fill", 0, 0, 96, kEnd),
                                  {{96, at(0, 0, 1, 0)}, {kEnd - 3, at(0, 0, 1, 1), -0.3f}}));
  // The armed target: its ring, and a tap anywhere on it.
  const float half = kTargetPad / 2;
  def.layers.push_back(eng::child("cue1", "TargetCue", kTarget1.x, kTarget1.y, kMounted, kMounted));
  def.layers.push_back(eng::hitArea("w2", Rect{kTarget1.x - half, kTarget1.y - half, kTargetPad, kTargetPad},
                                    kMounted, kMounted));
  def.layers.push_back(eng::child("cue2", "TargetCue", kTarget2.x, kTarget2.y, kFirstHit, kFirstHit));
  def.layers.push_back(eng::hitArea("w3", Rect{kTarget2.x - half, kTarget2.y - half, kTargetPad, kTargetPad},
                                    kFirstHit, kFirstHit));
  lib.define(std::move(def));
}

}  // namespace

void defineRoomD(eng::ClipLibrary& lib) {
  defineDotDial(lib);
  defineLetterDial(lib, "Dial_gallery_letters_H", 'H');
  defineLetterDial(lib, "Dial_gallery_letters_C", 'C');
  defineLetterDial(lib, "Dial_gallery_letters_I", 'I');
  defineStrokeDial(lib);

  definePainting(lib);
  defineMirror(lib);
  defineCabinet(lib);
  defineChart(lib);
  defineChest(lib);
  defineQuiver(lib);

  defineArchery(lib);

  // The view: the corridor, its close-ups, three coins in the open (on the
  // carpet and on the floor at both sides), then the archery over them (it
  // covers only the bracket, the targets and the door; a focused close-up
  // comes above it).
  std::vector<eng::Layer> above = coinLayers(gallery().coins, {{400, 362}, {745, 376}, {120, 362}});
  above.push_back(eng::child("m7", archery::kClass, 0, 0));
  lib.define(viewDef(gallery(), {eng::image("rooms/gallery", 0, 0)}, std::move(above)));
}

}  // namespace game
