// The hall: Maud's fireside room with its six close-ups (the brass box on the
// mantel, the glass cabinet, the iron strongbox, the sewing box, the
// grandfather clock and the cat board on its shelf) and the boarded cupboard
// that the axe opens. Every zoomed picture is drawn for the whole stage, so a
// content's art starts at the stage's top-left corner seen from where the
// content stands when open; positions below are written in stage pixels and
// turned into local ones through the close-up's Spot.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/rooms/room_layouts.hpp"

namespace game {
namespace {

using eng::ClipDef;
using eng::Key;
using eng::Layer;
using eng::Place;
using eng::Rect;

std::string art(const std::string& name) { return "rooms/hall/" + name; }

// "d" + 3 -> "d3", for instance names and numbered art.
std::string numbered(const std::string& stem, int n) {
  std::string s = stem;
  s += std::to_string(n);
  return s;
}

// A close-up's small object stands at (x, y) in the hall; its content opens
// at (openX, openY) inside the panel.
struct Spot {
  float x, y;
  float openX, openY;
  // Stage point -> the content's own coordinates, when it stands open.
  float cx(float sx) const { return sx - (x + openX); }
  float cy(float sy) const { return sy - (y + openY); }
  // Stage point -> the panel's coordinates (for the zoomed solved frames).
  float px(float sx) const { return sx - x; }
  float py(float sy) const { return sy - y; }
};

constexpr float kCloseX = 748;  // the round X of every close-up, on the stage
constexpr float kCloseY = 104;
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
constexpr DialSet kDigits{"Dial_digits", "dial_digit_", 9};
constexpr DialSet kColours{"Dial_colours", "dial_colour_", 6};
constexpr DialSet kAngles{"Dial_angles", "dial_angle_", 5};
constexpr DialSet kShapes{"Dial_shapes", "dial_shape_", 6};

void defineDial(eng::ClipLibrary& lib, const DialSet& d) {
  ClipDef def{d.cls, d.frames, {}, {}};
  for (int n = 1; n <= d.frames; ++n) def.layers.push_back(eng::imageCentred(art(numbered(d.art, n)), 0, 0, n, n));
  lib.define(std::move(def));
}

// --- lock panels -----------------------------------------------------------

// How the locked part gives way: a lid lifts and tips back, a door swings
// open on its left hinge.
enum class Opens { Lid, Door };

struct Reward {
  const char* name;
  const char* item;  // "items/<item>", and the pickup class Pickup_<item>
  float x, y;        // in the room, from the object's centre
};

struct LockPanel {
  const char* instance;  // its name in the hall
  const char* cls;
  const char* content;
  Spot spot;
  int handBack, last;
  const char* object;  // <object>_small, _small_open, _zoom, _zoom_<part>
  const char* part;
  Opens opens;
  float partX, partY;  // the moving part's top-left on the zoomed stage
  DialSet dials;
  float dialY;
  std::array<int, 4> code;  // shown on the dials while the lock opens
  std::vector<Reward> rewards;
};

const std::vector<LockPanel>& lockPanels() {
  static const std::vector<LockPanel> rows = {
      {"m1", "Symbol6_92", "Symbol72_97", {135, 132, 133.4f, -161.75f}, 17, 27, "box", "lid", Opens::Lid, 150, 110,
       kDigits, 292, {1, 6, 2, 3}, {{"sk", "cat3", -30, -40}, {"sk1", "cat4", 32, -40}}},
      {"m2", "Symbol4_84", "Symbol71_86", {515, 220, 186.75f, -84.05f}, 16, 27, "cabinet", "door", Opens::Door, 168, 16,
       kColours, 337, {4, 5, 2, 3}, {{"sk", "net", 0, -24}}},
      {"m4", "Symbol38_103", "Symbol73_105", {176, 368, 58.45f, -150.65f}, 16, 27, "sewing", "lid", Opens::Lid, 136, 50,
       kAngles, 293, {4, 1, 2, 3}, {{"sk", "spray", 0, -34}}},
      {"m5", "Symbol1_63", "Symbol74_67", {290, 218, -267.5f, -135.7f}, 19, 32, "clock", "door", Opens::Door, 236, 52,
       kShapes, 338, {3, 6, 2, 4}, {{"sk", "knife", 0, -26}, {"sk1", "brush", 0, 38}}},
  };
  return rows;
}

// The lid or door at rest, then (from `from` to `to`) giving way.
std::vector<Key> partKeys(Opens opens, float x, float y, int from, int to) {
  if (opens == Opens::Door) return {{from, at(x, y)}, {to, at(x, y, 0.12f, 1, 0, 0.9f), 0.5f}};
  return {{from, at(x, y)}, {to, at(x, y - 96, 1, 0.45f, 0, 0.85f), 0.5f}};
}

void defineLockContent(eng::ClipLibrary& lib, const LockPanel& p) {
  const Spot& s = p.spot;
  const std::string obj = p.object;
  ClipDef def{p.content, 1, {}, {}};
  def.layers.push_back(eng::image(art(obj + "_zoom"), s.cx(0), s.cy(0)));
  def.layers.push_back(eng::image(art(obj + "_zoom_" + p.part), s.cx(p.partX), s.cy(p.partY)));
  for (int i = 0; i < 4; ++i)
    def.layers.push_back(eng::child(numbered("d", i + 1), p.dials.cls, s.cx(kDialX[i]), s.cy(p.dialY)));
  def.layers.push_back(eng::child("cls", "Symbol373copy_229", s.cx(kCloseX), s.cy(kCloseY)));
  lib.define(std::move(def));
}

void defineLockPanel(eng::ClipLibrary& lib, const LockPanel& p) {
  const Spot& s = p.spot;
  const std::string obj = p.object;
  const int zoomEnd = p.handBack - 1;
  const int last = p.last;
  ClipDef def{p.cls, last, {{"s2", last}}, {}};
  auto& L = def.layers;

  // In the room, shut; it stays under the content while that grows.
  L.push_back(eng::imageCentred(art(obj + "_small"), 0, 0, 1, 2));
  L.push_back(eng::child("mc", p.content, s.openX, s.openY, 2, 2));

  // Zoomed: the code stands on the dials, the lid or door gives way and the
  // light of the inside spills out.
  L.push_back(eng::image(art(obj + "_zoom"), s.px(0), s.py(0), 3, zoomEnd));
  L.push_back(eng::keyed(eng::imageCentred(art("warm_glow"), s.px(400), s.py(p.opens == Opens::Lid ? 220 : 160), 3, zoomEnd),
                         {{3, at(s.px(400), s.py(p.opens == Opens::Lid ? 220 : 160), 0.6f, 0.6f, 0, 0)},
                          {zoomEnd, at(s.px(400), s.py(p.opens == Opens::Lid ? 220 : 160), 1, 1, 0, 0.9f)}}));
  L.push_back(eng::keyed(eng::image(art(obj + "_zoom_" + p.part), s.px(p.partX), s.py(p.partY), 3, zoomEnd),
                         partKeys(p.opens, s.px(p.partX), s.py(p.partY), 5, zoomEnd)));
  for (int i = 0; i < 4; ++i)
    L.push_back(eng::imageCentred(art(numbered(p.dials.art, p.code[i])), s.px(kDialX[i]), s.py(p.dialY), 3, zoomEnd));

  // Back in the room: the object stands open, the shut look fading off it,
  // and the reward rises into view before it can be taken.
  L.push_back(eng::imageCentred(art(obj + "_small_open"), 0, 0, p.handBack, last));
  L.push_back(eng::keyed(eng::imageCentred(art(obj + "_small"), 0, 0, p.handBack, p.handBack + 4),
                         {{p.handBack, at(0, 0)}, {p.handBack + 4, at(0, 0, 1, 1, 0, 0)}}));
  for (const Reward& r : p.rewards) {
    const std::string icon = std::string("items/") + r.item;
    L.push_back(eng::keyed(eng::imageCentred(icon, r.x, r.y, p.handBack + 2, last - 1),
                           {{p.handBack + 2, at(r.x, r.y + 18, 0.3f, 0.3f, 0, 0)}, {last - 2, at(r.x, r.y), 0.6f}}));
  }
  for (const Reward& r : p.rewards)
    L.push_back(eng::child(r.name, std::string("Pickup_") + r.item, r.x, r.y, last, last));
  lib.define(std::move(def));
}

void definePickup(eng::ClipLibrary& lib, const std::string& item) {
  lib.define(ClipDef{"Pickup_" + item, 1, {},
                     {eng::hitArea({}, Rect{-30, -30, 60, 60}), eng::imageCentred("items/" + item, 0, 0)}});
}

// --- the strongbox: the key's lock panel ----------------------------------------

constexpr Spot kStrongbox{690, 420, 144.35f, 34.55f};
constexpr float kKeyholeX = 400, kKeyholeY = 277;  // on the zoomed stage

void defineKeyPanel(eng::ClipLibrary& lib) {
  const Spot& s = kStrongbox;
  lib.define(ClipDef{"Symbol70_127", 1, {},
                     {eng::image(art("strongbox_zoom"), s.cx(0), s.cy(0)),
                      eng::image(art("strongbox_zoom_lid"), s.cx(116), s.cy(90)),
                      eng::hitArea("w1", Rect{s.cx(322), s.cy(190), 156, 184}),
                      eng::child("cls", "Symbol373copy_229", s.cx(kCloseX), s.cy(kCloseY))}});

  // 3..13 zoomed: the key goes in, turns a quarter, the lid lifts;
  // 14..15 in the room: the box stands open with the clue sheet in it.
  const float kx = s.px(kKeyholeX), ky = s.py(kKeyholeY);
  const float lx = s.px(116), ly = s.py(90);
  lib.define(ClipDef{
      "Symbol44_126", 15, {{"s1", 3}, {"s2", 15}},
      {eng::imageCentred(art("strongbox_small"), 0, 0, 1, 2),
       eng::child("mc", "Symbol70_127", s.openX, s.openY, 2, 2),
       eng::image(art("strongbox_zoom"), s.px(0), s.py(0), 3, 13),
       eng::keyed(eng::imageCentred(art("warm_glow"), s.px(400), s.py(180), 3, 13),
                  {{8, at(s.px(400), s.py(180), 0.6f, 0.6f, 0, 0)}, {13, at(s.px(400), s.py(180), 1, 1, 0, 0.9f)}}),
       eng::keyed(eng::image(art("strongbox_zoom_lid"), lx, ly, 3, 13),
                  {{8, at(lx, ly)}, {13, at(lx, ly - 90, 1, 0.45f, 0, 0.85f), 0.5f}}),
       eng::keyed(eng::imageCentred(art("strongbox_key"), kx, ky, 3, 13),
                  {{3, at(kx, ky, 1.3f, 1.3f, 0, 0)}, {5, at(kx, ky)}, {8, at(kx, ky, 1, 1, 90), 0.5f}}),
       eng::imageCentred(art("strongbox_small_open"), 0, 0, 14, 15),
       eng::keyed(eng::imageCentred(art("clue_sheet1"), 0, -14, 14, 14), {{14, at(0, -10, 0.7f, 0.7f, 0, 0.6f)}}),
       eng::child("pt1", "ClueSheet1Pickup", 0, -22, 15, 15)}});

  lib.define(ClipDef{"ClueSheet1Pickup", 1, {},
                     {eng::hitArea({}, Rect{-30, -30, 60, 60}), eng::imageCentred(art("clue_sheet1"), 0, 0)}});
}

// --- the cat board ------------------------------------------------------------------

constexpr Spot kCatShelf{396, 122, 30, -43};
constexpr std::array<float, 4> kTileX = {235, 345, 455, 565};  // places stand under the tiles
constexpr float kTileY = 136;
constexpr float kPlaceY = 288;  // the plinths' tops; they stand on the shelf at 330

void defineCatPuzzle(eng::ClipLibrary& lib) {
  const Spot& s = kCatShelf;
  ClipDef tile{"CatTile", 4, {}, {}};
  for (int n = 1; n <= 4; ++n) tile.layers.push_back(eng::imageCentred(art(numbered("cattile_", n)), 0, 0, n, n));
  lib.define(std::move(tile));

  // One place per figure: the plinth shows its cat's colour, frame 2 the cat.
  for (int n = 1; n <= 4; ++n) {
    const std::string k = std::to_string(n);
    lib.define(ClipDef{"CatPlace" + k, 2, {},
                       {eng::image(art("catplace_" + k), -50, -4), eng::image(art("catfig_" + k), -40, -84, 2, 2)}});
  }

  ClipDef def{"CatPuzzle", 20, {{"a1", 2}, {"s1", 3}, {"s2", 20}}, {}};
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
    L.push_back(eng::child(numbered("c", i + 1), numbered("CatPlace", i + 1), s.cx(kTileX[i]), s.cy(kPlaceY)));
  L.push_back(eng::hitArea("w1", Rect{s.cx(180), s.cy(200), 440, 134}, 1, 1));
  L.push_back(eng::child("cls", "Symbol373copy_229", s.cx(kCloseX), s.cy(kCloseY)));
  lib.define(std::move(def));

  lib.define(ClipDef{"Symbol49_131", 2, {},
                     {eng::imageCentred(art("catshelf_small"), 0, 0, 1, 2),
                      eng::child("mc", "CatPuzzle", s.openX, s.openY, 2, 2)}});
}

// --- the boarded cupboard ---------------------------------------------------------

struct Plank {
  const char* art;
  float y, rot;
  int chop;        // the frame the axe strikes it
  float fallX, fallRot;
};
constexpr std::array<Plank, 3> kPlanks = {{
    {"plank_1", -26, -6, 3, -24, -48},
    {"plank_2", 0, 14, 10, 22, 56},
    {"plank_3", 26, -3, 17, -16, -40},
}};

void defineAxeSpot(eng::ClipLibrary& lib) {
  ClipDef def{"Symbol3_79", 35, {{"a3", 35}}, {}};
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
  L.push_back(eng::hitArea("w1", Rect{-46, -49, 92, 98}));
  lib.define(std::move(def));
}

// --- the room view -------------------------------------------------------------------

struct ViewSpot {
  const char* name;
  const char* cls;
  float x, y;
};

}  // namespace

void defineRoomA(eng::ClipLibrary& lib) {
  for (const DialSet& d : {kDigits, kColours, kAngles, kShapes}) defineDial(lib, d);
  for (const LockPanel& p : lockPanels()) {
    defineLockContent(lib, p);
    defineLockPanel(lib, p);
    for (const Reward& r : p.rewards) definePickup(lib, r.item);
  }
  defineKeyPanel(lib);
  defineCatPuzzle(lib);
  defineAxeSpot(lib);

  std::vector<ViewSpot> closeUps = {{"m3", "Symbol44_126", kStrongbox.x, kStrongbox.y},
                                     {"m6", "Symbol49_131", kCatShelf.x, kCatShelf.y}};
  for (const LockPanel& p : lockPanels()) closeUps.push_back({p.instance, p.cls, p.spot.x, p.spot.y});
  // Stacked m1 (bottom) .. m6 (top); none of them overlaps another.
  std::sort(closeUps.begin(), closeUps.end(),
            [](const ViewSpot& a, const ViewSpot& b) { return std::string_view(a.name) < b.name; });
  ClipDef view{"Symbol21_61", 1, {}, {eng::image("rooms/hall", 0, 0), eng::child("axe_spot", "Symbol3_79", 397, 292)}};
  for (const ViewSpot& v : closeUps) view.layers.push_back(eng::child(v.name, v.cls, v.x, v.y));
  lib.define(std::move(view));
}

}  // namespace game
