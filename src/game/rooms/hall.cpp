// The hall: Maud's fireside room with its six close-ups (the brass box on the
// mantel, the glass cabinet, the iron strongbox, the sewing box, the
// grandfather clock and the cat board on its shelf) and the boarded cupboard
// that the axe opens. Every zoomed picture is drawn for the whole stage, so a
// content's art starts at the stage's top-left corner seen from where the
// content stands when open; positions below are written in stage pixels and
// turned into local ones through the close-up's Spot.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/puzzles/cat_puzzle.hpp"
#include "game/rooms/room_kit.hpp"
#include "game/rooms/room_layouts.hpp"

namespace game {

const Room& hall() {
  using V = MyVar;
  static const Room room{
      .label = "main",
      .frame = 4,
      .instance = "view_a",
      .cls = "Symbol21_61",
      .name = "hall",
      .closeUps =
          {
              // The brass box on the mantel.
              {.cls = "Symbol6_92",
               .name = "brass box on the mantel",
               .spot = {135, 132, 133.4f, -161.75f},
               .solved = &V::yellow_used,
               .frames = {17, 26, 27},
               .rewards = {{.child = "sk", .item = Item::Cat3, .x = -30, .y = -40},
                           {.child = "sk1", .item = Item::Cat4, .x = 32, .y = -40}},
               .lock = Lock{.cls = "Symbol72_97",
                            .dials = {"Dial_digits", "Dial_digits", "Dial_digits", "Dial_digits"},
                            .code = {1, 6, 2, 3},
                            .clues = {&V::yellow_seen},
                            .used = &V::yellow_used}},
              // The glass cabinet.
              {.cls = "Symbol4_84",
               .name = "glass cabinet",
               .spot = {515, 220, 186.75f, -84.05f},
               .solved = &V::colors_used,
               .frames = {16, 26, 27},
               .rewards = {{.child = "sk", .item = Item::Net, .x = 0, .y = -24}},
               .lock = Lock{.cls = "Symbol71_86",
                            .dials = {"Dial_colours", "Dial_colours", "Dial_colours", "Dial_colours"},
                            .code = {4, 5, 2, 3},
                            .clues = {&V::colors_seen},
                            .used = &V::colors_used}},
              // The iron strongbox: the key opens it, the first clue sheet lies in it.
              {.cls = "Symbol44_126",
               .name = "green strongbox",
               .spot = {690, 420, 144.35f, 34.55f},
               .openSeconds = 0.3,
               .solved = &V::key_hit,
               .frames = {14, 14, 15},
               .rewards = {{.child = "pt1", .clue = Clue::Sheet1, .x = 0, .y = -22}},
               .hotspot = Hotspot{.cls = "Symbol70_127",
                                  .instance = "mc",
                                  .uses = {{.area = "w1",
                                            .needs = Item::Key,
                                            .done = &V::key_hit,
                                            .playsPanel = true}}}},
              // The sewing box.
              {.cls = "Symbol38_103",
               .name = "sewing box",
               .spot = {176, 368, 58.45f, -150.65f},
               .solved = &V::angles_used,
               .frames = {16, 26, 27},
               .rewards = {{.child = "sk", .item = Item::Spray, .x = 0, .y = -34}},
               .lock = Lock{.cls = "Symbol73_105",
                            .dials = {"Dial_angles", "Dial_angles", "Dial_angles", "Dial_angles"},
                            .code = {4, 1, 2, 3},
                            .clues = {&V::Clue2_saw},
                            .used = &V::angles_used,
                            .clueLeaves = Clue::Sheet2}},
              // The grandfather clock.
              {.cls = "Symbol1_63",
               .name = "grandfather clock",
               .spot = {290, 218, -267.5f, -135.7f},
               .solved = &V::order_used,
               .frames = {19, 31, 32},
               .rewards = {{.child = "sk", .item = Item::Knife, .x = 0, .y = -26},
                           {.child = "sk1", .item = Item::Brush, .x = 0, .y = 38}},
               .lock = Lock{.cls = "Symbol74_67",
                            .dials = {"Dial_shapes", "Dial_shapes", "Dial_shapes", "Dial_shapes"},
                            .code = {3, 6, 2, 4},
                            .clues = {&V::order_seen, &V::shapes_seen},
                            .used = &V::order_used,
                            .itemLeaves = Item::Newspaper}},
              // The cat board on its shelf: its coins lie on the solved board, and
              // it answers until the board is solved and they are all taken.
              {.cls = "Symbol49_131",
               .name = "cat board on the wall shelf",
               .spot = {396, 122, 30, -43},
               .content = catboard::kClass,
               .gate = {.closedBy = {catboard::kArranged}, .coinsTaken = true},
               .coins = {{25, "Symbol212_165"},
                         {26, "Symbol210_163"},
                         {27, "Symbol211_164"},
                         {28, "Symbol207_160"},
                         {29, "Symbol208_161"},
                         {30, "Symbol209_162"},
                         {31, "Symbol206_159"},
                         {32, "Symbol205_158"},
                         {33, "Symbol198_157"},
                         {34, "Symbol197_156"},
                         {35, "Symbol187_149"},
                         {36, "Symbol188_150"},
                         {37, "Symbol191_151"},
                         {38, "Symbol192_152"},
                         {39, "Symbol194_153"},
                         {40, "Symbol196_155"},
                         {41, "Symbol195_154"}}},
          },
      .hotspots = {{.cls = "Symbol3_79",
                    .instance = "axe_spot",
                    .name = "boarded cupboard",
                    .uses = {{.area = "w1",
                              .needs = Item::Axe,
                              .done = &V::axe_hit,
                              .from = 2,
                              .lock = 2,
                              .unlock = 34,
                              .stop = 35}},
                    // Behind the boards, once the axe has cut them away.
                    .coins = {{42, "Symbol213_107"},
                              {43, "Symbol214_109"},
                              {44, "Symbol215_110"},
                              {45, "Symbol224_118"},
                              {46, "Symbol217_111"},
                              {47, "Symbol223_116"},
                              {48, "Symbol222_115"},
                              {49, "Symbol218_112"},
                              {50, "Symbol220_113"},
                              {51, "Symbol221_114"},
                              {52, "essef_120"},
                              {53, "qwaerdfewsr_121"}}}},
      .coins = {{1, "Symbol153_167"}, {2, "Symbol154_80"}},
  };
  return room;
}

namespace {

using eng::ClipDef;
using eng::Key;
using eng::Layer;
using eng::Place;
using eng::Rect;

std::string art(const std::string& name) {
  return "rooms/hall/" + name;
}

// "d" + 3 -> "d3", for instance names and numbered art.
std::string numbered(const std::string& stem, int n) {
  std::string s = stem;
  s += std::to_string(n);
  return s;
}

constexpr std::array<float, 4> kDialX = {262, 354, 446, 538};  // one row for every lock

Place at(float x, float y, float sx = 1, float sy = 1, float rot = 0, float alpha = 1) {
  return Place{x, y, sx, sy, rot, alpha};
}

// --- dials ---------------------------------------------------------------

struct DialSet {
  const char* cls;
  const char* art;  // frame N shows art + N
  int frames;
};
constexpr std::array<DialSet, 4> kDialSets = {{
    {"Dial_digits", "dial_digit_", 9},
    {"Dial_colours", "dial_colour_", 6},
    {"Dial_angles", "dial_angle_", 5},
    {"Dial_shapes", "dial_shape_", 6},
}};

const DialSet& dialSet(const char* cls) {
  for (const DialSet& d : kDialSets)
    if (std::string(d.cls) == cls) return d;
  return kDialSets[0];
}

void defineDial(eng::ClipLibrary& lib, const DialSet& d) {
  ClipDef def{d.cls, d.frames, {}, {}};
  for (int n = 1; n <= d.frames; ++n)
    def.layers.push_back(eng::imageCentred(art(numbered(d.art, n)), 0, 0, n, n));
  lib.define(std::move(def));
}

// --- lock panels -----------------------------------------------------------

// How the locked part gives way: a lid lifts and tips back, a door swings
// open on its left hinge.
enum class Opens { Lid, Door };

// The art of a lock panel: <object>_small, _small_open, _zoom, _zoom_<part>.
struct LockArt {
  int closeUp;  // m<N>
  const char* object;
  const char* part;
  Opens opens;
  float partX, partY;  // the moving part's top-left on the zoomed stage
  float dialY;
};

constexpr std::array<LockArt, 4> kLockArt = {{
    {1, "box", "lid", Opens::Lid, 150, 110, 292},
    {2, "cabinet", "door", Opens::Door, 168, 16, 337},
    {4, "sewing", "lid", Opens::Lid, 136, 50, 293},
    {5, "clock", "door", Opens::Door, 236, 52, 338},
}};

// The lid or door at rest, then (from `from` to `to`) giving way.
std::vector<Key> partKeys(Opens opens, float x, float y, int from, int to) {
  if (opens == Opens::Door) return {{from, at(x, y)}, {to, at(x, y, 0.12f, 1, 0, 0.9f), 0.5f}};
  return {{from, at(x, y)}, {to, at(x, y - 96, 1, 0.45f, 0, 0.85f), 0.5f}};
}

void defineLockContent(eng::ClipLibrary& lib, const CloseUp& c, const LockArt& p) {
  const Spot& s = c.spot;
  const Lock& lock = *c.lock;
  const std::string obj = p.object;
  ClipDef def{lock.cls, 1, {}, {}};
  def.layers.push_back(eng::image(art(obj + "_zoom"), s.cx(0), s.cy(0)));
  def.layers.push_back(eng::image(art(obj + "_zoom_" + p.part), s.cx(p.partX), s.cy(p.partY)));
  for (int i = 0; i < 4; ++i)
    def.layers.push_back(eng::child(Lock::dialName(i + 1), lock.dials[i], s.cx(kDialX[i]), s.cy(p.dialY)));
  def.layers.push_back(closeButton(s));
  lib.define(std::move(def));
}

void defineLockPanel(eng::ClipLibrary& lib, const CloseUp& c, const LockArt& p) {
  const Spot& s = c.spot;
  const Lock& lock = *c.lock;
  const std::string obj = p.object;
  const int handBack = c.frames.handBack;
  const int zoomEnd = handBack - 1;
  const int last = c.frames.last;
  const float glowY = s.py(p.opens == Opens::Lid ? 220 : 160);

  // In the room, shut; it stays under the content while that grows.
  std::vector<Layer> inRoom{eng::imageCentred(art(obj + "_small"), 0, 0, 1, 2)};

  // Zoomed: the code stands on the dials, the lid or door gives way and the
  // light of the inside spills out.
  std::vector<Layer> L;
  L.push_back(eng::image(art(obj + "_zoom"), s.px(0), s.py(0), 3, zoomEnd));
  L.push_back(eng::keyed(
      eng::imageCentred(art("warm_glow"), s.px(400), glowY, 3, zoomEnd),
      {{3, at(s.px(400), glowY, 0.6f, 0.6f, 0, 0)}, {zoomEnd, at(s.px(400), glowY, 1, 1, 0, 0.9f)}}));
  L.push_back(eng::keyed(eng::image(art(obj + "_zoom_" + p.part), s.px(p.partX), s.py(p.partY), 3, zoomEnd),
                         partKeys(p.opens, s.px(p.partX), s.py(p.partY), 5, zoomEnd)));
  const DialSet& dials = dialSet(lock.dials[0]);
  for (int i = 0; i < 4; ++i)
    L.push_back(eng::imageCentred(art(numbered(dials.art, lock.code[i])), s.px(kDialX[i]), s.py(p.dialY), 3,
                                  zoomEnd));

  // Back in the room: the object stands open, the shut look fading off it,
  // and the reward rises into view before it can be taken.
  L.push_back(eng::imageCentred(art(obj + "_small_open"), 0, 0, handBack, last));
  L.push_back(eng::keyed(eng::imageCentred(art(obj + "_small"), 0, 0, handBack, handBack + 4),
                         {{handBack, at(0, 0)}, {handBack + 4, at(0, 0, 1, 1, 0, 0)}}));
  for (const Reward& r : c.rewards) {
    L.push_back(
        eng::keyed(eng::imageCentred(itemInfo(r.item).icon, r.x, r.y, handBack + 2, last - 1),
                   {{handBack + 2, at(r.x, r.y + 18, 0.3f, 0.3f, 0, 0)}, {last - 2, at(r.x, r.y), 0.6f}}));
  }
  lib.define(panelDef(c, std::move(inRoom), std::move(L)));
}

// --- the strongbox: the key's lock panel ----------------------------------------

constexpr float kKeyholeX = 400, kKeyholeY = 277;  // on the zoomed stage

void defineKeyPanel(eng::ClipLibrary& lib, const CloseUp& c) {
  const Spot& s = c.spot;
  lib.define(
      ClipDef{c.hotspot->cls,
              1,
              {},
              {eng::image(art("strongbox_zoom"), s.cx(0), s.cy(0)),
               eng::image(art("strongbox_zoom_lid"), s.cx(116), s.cy(90)),
               eng::hitArea(c.hotspot->uses[0].area, Rect{s.cx(322), s.cy(190), 156, 184}), closeButton(s)}});

  // 3..13 zoomed: the key goes in, turns a quarter, the lid lifts;
  // 14..15 in the room: the box stands open with the clue sheet in it.
  const int zoomEnd = c.frames.handBack - 1;
  const float kx = s.px(kKeyholeX), ky = s.py(kKeyholeY);
  const float lx = s.px(116), ly = s.py(90);
  lib.define(panelDef(
      c, {eng::imageCentred(art("strongbox_small"), 0, 0, 1, 2)},
      {eng::image(art("strongbox_zoom"), s.px(0), s.py(0), 3, zoomEnd),
       eng::keyed(
           eng::imageCentred(art("warm_glow"), s.px(400), s.py(180), 3, zoomEnd),
           {{8, at(s.px(400), s.py(180), 0.6f, 0.6f, 0, 0)}, {13, at(s.px(400), s.py(180), 1, 1, 0, 0.9f)}}),
       eng::keyed(eng::image(art("strongbox_zoom_lid"), lx, ly, 3, zoomEnd),
                  {{8, at(lx, ly)}, {13, at(lx, ly - 90, 1, 0.45f, 0, 0.85f), 0.5f}}),
       eng::keyed(eng::imageCentred(art("strongbox_key"), kx, ky, 3, zoomEnd),
                  {{3, at(kx, ky, 1.3f, 1.3f, 0, 0)}, {5, at(kx, ky)}, {8, at(kx, ky, 1, 1, 90), 0.5f}}),
       eng::imageCentred(art("strongbox_small_open"), 0, 0, c.frames.handBack, c.frames.last),
       eng::keyed(eng::imageCentred(art("clue_sheet1"), 0, -14, c.frames.handBack, c.frames.handBack),
                  {{c.frames.handBack, at(0, -10, 0.7f, 0.7f, 0, 0.6f)}})}));

  lib.define(
      ClipDef{clueInfo(Clue::Sheet1).pickup,
              1,
              {},
              {eng::hitArea({}, Rect{-30, -30, 60, 60}), eng::imageCentred(art("clue_sheet1"), 0, 0)}});
}

// --- the cat board ------------------------------------------------------------------

constexpr std::array<float, 4> kTileX = {235, 345, 455, 565};  // places stand under the tiles
constexpr float kTileY = 136;
constexpr float kPlaceY = 288;    // the plinths' tops; they stand on the shelf at 330
constexpr float kCoinRowY = 312;  // the back row of the solved board's coins

void defineCatPuzzle(eng::ClipLibrary& lib, const CloseUp& c) {
  const Spot& s = c.spot;
  ClipDef tile{"CatTile", 4, {}, {}};
  for (int n = 1; n <= 4; ++n)
    tile.layers.push_back(eng::imageCentred(art(numbered("cattile_", n)), 0, 0, n, n));
  lib.define(std::move(tile));

  // One place per figure: the plinth shows its cat's colour, frame 2 the cat.
  for (int n = 1; n <= 4; ++n) {
    const std::string k = std::to_string(n);
    lib.define(
        ClipDef{"CatPlace" + k,
                2,
                {},
                {eng::image(art("catplace_" + k), -50, -4), eng::image(art("catfig_" + k), -40, -84, 2, 2)}});
  }

  ClipDef def{c.content, 20, {{"a1", 2}, {"s1", 3}, {"s2", 20}}, {}};
  auto& L = def.layers;
  L.push_back(eng::image(art("catshelf_zoom"), s.cx(0), s.cy(0)));
  for (int i = 0; i < 4; ++i)
    L.push_back(eng::child(numbered("m", i + 1), "CatTile", s.cx(kTileX[i]), s.cy(kTileY), 2, 2));
  // Solved: the strip joins into one picture and the frame glows warm.
  L.push_back(eng::keyed(eng::imageCentred(art("warm_glow"), s.cx(400), s.cy(kTileY), 3, 20),
                         {{3, at(s.cx(400), s.cy(kTileY), 0.8f, 0.8f, 0, 0)},
                          {10, at(s.cx(400), s.cy(kTileY), 1.05f, 1.05f, 0, 1), 0.5f},
                          {19, at(s.cx(400), s.cy(kTileY), 1, 1, 0, 0.6f)}}));
  L.push_back(eng::image(art("catshelf_panorama"), s.cx(180), s.cy(86), 3, 20));
  for (int i = 0; i < 4; ++i)
    L.push_back(
        eng::child(numbered("c", i + 1), numbered("CatPlace", i + 1), s.cx(kTileX[i]), s.cy(kPlaceY)));
  L.push_back(eng::hitArea("w1", Rect{s.cx(180), s.cy(200), 440, 134}, 1, 1));
  L.push_back(closeButton(s));
  // The solved board's coins lie in two rows along the shelf.
  std::vector<eng::Vec2> coinsAt = coinHeap({8, 9}, 400, kCoinRowY, 48, 26);
  for (eng::Vec2& p : coinsAt) p = {s.cx(p.x), s.cy(p.y)};
  for (Layer& l : coinLayers(c.coins, coinsAt, def.frames)) L.push_back(std::move(l));
  lib.define(std::move(def));

  // In the room the board shows what was done to it: the figures standing
  // by their plinth cards, and once solved its whole picture in the frame.
  // It is made anew on every frame 1, so it follows the flags at once.
  lib.define(ClipDef{"CatBoardPicture", 2, {}, {eng::image(art("catshelf_panorama"), 0, 0, 2, 2)}});
  ClipDef look{"CatBoardLook", 1, {}, {}};
  look.layers.push_back(
      eng::keyed(eng::child("pic", "CatBoardPicture", 0, 0), {{1, at(-44, -22, 0.2f, 0.2f)}}));
  for (int n = 1; n <= 4; ++n) {
    const std::string k = std::to_string(n);
    lib.define(ClipDef{"CatBoardFigure" + k, 2, {}, {eng::image(art("catfig_" + k), -40, -84, 2, 2)}});
    const float x = -36 + 24 * float(n - 1);  // over its plinth card
    look.layers.push_back(
        eng::keyed(eng::child("f" + k, "CatBoardFigure" + k, 0, 0), {{1, at(x, 12, 0.17f, 0.17f)}}));
  }
  lib.define(std::move(look));
  lib.define(panelDef(c, {eng::imageCentred(art("catshelf_small"), 0, 0, 1, 2),
                          eng::child("look", "CatBoardLook", 0, 0, 1, 1)}));
}

// --- the boarded cupboard ---------------------------------------------------------

struct Plank {
  const char* art;
  float y, rot;
  int chop;  // the frame the axe strikes it
  float fallX, fallRot;
};
constexpr std::array<Plank, 3> kPlanks = {{
    {"plank_1", -26, -6, 3, -24, -48},
    {"plank_2", 0, 14, 10, 22, 56},
    {"plank_3", 26, -3, 17, -16, -40},
}};

void defineAxeSpot(eng::ClipLibrary& lib, const Hotspot& h) {
  const Use& use = h.uses[0];
  ClipDef def{h.cls, use.stop, {{"a3", use.stop}}, {}};
  auto& L = def.layers;
  L.push_back(eng::image(art("cupboard_frame"), -54, -56));
  L.push_back(eng::keyed(eng::image(art("cupboard_door"), -43, -46),
                         {{26, at(-43, -46)}, {33, at(-43, -46, 0.14f, 1), 0.6f}}));
  for (const Plank& p : kPlanks) {
    const int c = p.chop;
    // A jolt as the blade bites, then it drops away.
    L.push_back(eng::keyed(eng::imageCentred(art(p.art), 0, p.y),
                           {{c, at(0, p.y, 1, 1, p.rot)},
                            {c + 1, at(3, p.y - 2, 1, 1, p.rot + 5)},
                            {c + 3, at(0, p.y, 1, 1, p.rot)},
                            {c + 10, at(p.fallX, p.y + 86, 1, 1, p.rot + p.fallRot, 0), -0.6f}}));
  }
  L.push_back(eng::hitArea(use.area, Rect{-46, -49, 92, 98}));
  // A hoard heaped on the cupboard's floor, the front coins on top.
  for (Layer& l : coinLayers(h.coins, coinHeap({2, 3, 3, 4}, 0, -14, 19, 12), use.stop))
    L.push_back(std::move(l));
  lib.define(std::move(def));
}

}  // namespace

void defineRoomA(eng::ClipLibrary& lib) {
  const Room& room = hall();
  for (const DialSet& d : kDialSets) defineDial(lib, d);
  for (const LockArt& a : kLockArt) {
    defineLockContent(lib, room.closeUp(a.closeUp), a);
    defineLockPanel(lib, room.closeUp(a.closeUp), a);
  }
  defineKeyPanel(lib, room.closeUp(3));
  defineCatPuzzle(lib, room.closeUp(6));
  const Hotspot& axe = *room.hotspot("axe_spot");
  defineAxeSpot(lib, axe);
  // Stacked m1 (bottom) .. m6 (top); none of them overlaps another.
  // Two coins in the open: on the hearth and on the floor by the lamp.
  lib.define(viewDef(room, {eng::image("rooms/hall", 0, 0), eng::child(axe.instance, axe.cls, 397, 292)},
                     coinLayers(room.coins, {{96, 350}, {632, 330}})));
}

}  // namespace game
