// Layout of the study: Maud's bookcase, the moonlit window and the lamp
// table, with the six things that zoom (the butterfly dome, the cat
// portraits, the letter box, the cash box, the order card and the chained
// needlework box), the plaster patch for the hammer, the stiff wall hatch
// for the oil can and the hatch that hides the second clue sheet.
//
// Every zoomed picture is drawn in stage coordinates; `Zoom` turns a stage
// point into the local point of an open content (or of its panel), so the
// pictures cover the stage exactly when the content stands open.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/palette.hpp"
#include "game/rooms/room_layouts.hpp"

namespace game {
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


std::string art(const char* name) { return std::string("rooms/study/") + name; }

TextStyle style(float size, uint32_t color, bool bold, bool serif) {
  TextStyle s;
  s.size = size;
  s.color = color;
  s.align = Align::Centre;
  s.bold = bold;
  s.serif = serif;
  return s;
}

// A close-up of the study: where its small object stands in the room (the
// panel's origin) and where its content stands when open (panel units).
struct CloseUp {
  const char* name;
  const char* cls;
  float x, y;
  float openX, openY;
};

constexpr CloseUp kDome{"m1", "Symbol76_469", 504, 262, 0, 0};
constexpr CloseUp kPortraits{"m2", "Symbol81_467", 336, 110, 53.25f, -80.95f};
constexpr CloseUp kLetterBox{"m3", "Symbol9_434", 140, 157, -79.55f, -76.7f};
constexpr CloseUp kCashBox{"m4", "Symbol7_423", 668, 326, -172.55f, 11.3f};
constexpr CloseUp kBoard{"m5", "Symbol42_458", 650, 118, -117.2f, 69.45f};
constexpr CloseUp kSewingBox{"m6", "Symbol60_460", 150, 282, -359.45f, 43.1f};

// The hatch in the wall between the bookcase and the window, and the
// plaster patch beside the notice board.
constexpr float kHatchX = 376, kHatchY = 206;
constexpr float kPlasterX = 754, kPlasterY = 118;

// The close button stands at the same stage point in every close-up.
constexpr float kCloseX = 748, kCloseY = 104;

// Stage points in the units of an open content (panel = false) or of its
// panel (panel = true, for the solved animations drawn zoomed).
struct Zoom {
  float ox, oy;
  Zoom(const CloseUp& c, bool panel = false)
      : ox(panel ? c.x : c.x + c.openX), oy(panel ? c.y : c.y + c.openY) {}
  float x(float stageX) const { return stageX - ox; }
  float y(float stageY) const { return stageY - oy; }
  Layer picture(const char* name, float stageX, float stageY, int from = 1, int to = eng::kLastFrame) const {
    return eng::image(art(name), x(stageX), y(stageY), from, to);
  }
  Rect box(float stageX, float stageY, float w, float h) const { return Rect{x(stageX), y(stageY), w, h}; }
  Place at(float stageX, float stageY, float scale = 1, float rotation = 0, float alpha = 1) const {
    return Place{x(stageX), y(stageY), scale, scale, rotation, alpha};
  }
  Layer closeButton() const { return eng::child("cls", "Symbol373copy_229", x(kCloseX), y(kCloseY)); }
};

Place alpha(float a, float x = 0, float y = 0) { return Place{x, y, 1, 1, 0, a}; }

// Both locked boxes share one shape: lid on top, body with a lock plate of
// four dials in front. Stage geometry of the zoomed box.
constexpr float kBoxX = 130, kLidY = 100, kBodyY = 220;
constexpr float kHingeY = 112, kLidInX = 150, kLidInH = 112;
constexpr std::array<float, 4> kDialX = {280, 360, 440, 520};
constexpr float kDialY = 312;

TextStyle dialStyle() { return style(42, kPlum, true, false); }
// One symbol centred on a dial's origin.
Rect dialBox() { return Rect{-32, -25, 64, 50}; }

// ---- dials ---------------------------------------------------------------

void defineDial(eng::ClipLibrary& lib, std::string cls, const char* face, const std::vector<std::string>& symbols) {
  ClipDef d{std::move(cls), int(symbols.size()), {}, {eng::imageCentred(art(face), 0, 0)}};
  for (size_t i = 0; i < symbols.size(); ++i) {
    const int f = int(i) + 1;
    d.layers.push_back(eng::text({}, dialBox(), dialStyle(), symbols[i], f, f));
  }
  lib.define(std::move(d));
}

// Frame N of a letter wheel shows the Nth letter counting from `first`.
std::vector<std::string> lettersFrom(char first) {
  std::vector<std::string> out;
  for (int i = 0; i < 26; ++i) out.push_back(std::string(1, char('A' + (first - 'A' + i) % 26)));
  return out;
}

void defineDials(eng::ClipLibrary& lib) {
  for (char first : {'A', 'M', 'C', 'U'}) {
    defineDial(lib, std::string("StudyLetterDial_") + first, "dial_brass", lettersFrom(first));
  }
  std::vector<std::string> digits;
  for (int n = 1; n <= 9; ++n) digits.push_back(std::to_string(n));
  defineDial(lib, "StudyDigitDial", "dial_steel", digits);
}

// ---- the two locked boxes ------------------------------------------------

struct LockBox {
  const CloseUp& panel;
  const char* content;  // the lock's class
  const char* prefix;   // art: <prefix>_body, _lid, _inside, _lid_in, _small, _small_open
  const char* backdrop;
  std::array<const char*, 4> dials;  // dial classes d1..d4
  std::array<const char*, 4> code;   // what the dials show once solved
  int handBack, last;
  int lidFrom, lidTurn, lidUp;  // the lid folds back from lidFrom to lidTurn, its inside rises to lidUp
};

const LockBox kLetterLock{kLetterBox, "Symbol79_435", "letterbox", "zoom_shelf",
                          {"StudyLetterDial_A", "StudyLetterDial_M", "StudyLetterDial_C", "StudyLetterDial_U"},
                          {"A", "B", "D", "K"}, 19, 31, 5, 9, 13};
const LockBox kLineLock{kCashBox, "Symbol85_425", "cashbox", "zoom_floor",
                        {"StudyDigitDial", "StudyDigitDial", "StudyDigitDial", "StudyDigitDial"},
                        {"4", "2", "5", "7"}, 15, 26, 4, 7, 10};

std::string part(const LockBox& b, const char* suffix) { return std::string(b.prefix) + suffix; }

void defineLockContent(eng::ClipLibrary& lib, const LockBox& b) {
  const Zoom z(b.panel);
  ClipDef c{b.content, 1, {}, {
      z.picture(b.backdrop, 0, 0),
      z.picture(part(b, "_body").c_str(), kBoxX, kBodyY),
      z.picture(part(b, "_lid").c_str(), kBoxX, kLidY),
  }};
  for (int i = 0; i < 4; ++i) {
    c.layers.push_back(eng::child("d" + std::to_string(i + 1), b.dials[i], z.x(kDialX[i]), z.y(kDialY)));
  }
  c.layers.push_back(z.closeButton());
  lib.define(std::move(c));
}

// The zoomed part of a solved box: the lid folds back about its hinge and
// its velvet inside rises behind; the dials keep showing the code.
void addOpeningBox(std::vector<Layer>& layers, const LockBox& b, const std::vector<Layer>& treasure) {
  const Zoom z(b.panel, true);
  const int from = 3, to = b.handBack - 1;
  const char* dialFace = b.prefix == std::string("letterbox") ? "dial_brass" : "dial_steel";
  layers.push_back(z.picture(b.backdrop, 0, 0, from, to));
  layers.push_back(z.picture(part(b, "_inside").c_str(), kBoxX, kLidY, from, to));
  for (const Layer& t : treasure) layers.push_back(t);
  // The inside of the lid grows upwards from the hinge line.
  layers.push_back(eng::keyed(z.picture(part(b, "_lid_in").c_str(), kLidInX, kHingeY, from, to),
                              {{b.lidTurn, Place{z.x(kLidInX), z.y(kHingeY), 1, 0, 0, 1}},
                               {b.lidUp, Place{z.x(kLidInX), z.y(kHingeY - kLidInH), 1, 1, 0, 1}, 0.5f}}));
  layers.push_back(z.picture(part(b, "_body").c_str(), kBoxX, kBodyY, from, to));
  for (int i = 0; i < 4; ++i) {
    layers.push_back(eng::imageCentred(art(dialFace), z.x(kDialX[i]), z.y(kDialY), from, to));
    Rect r = dialBox();
    r.x += z.x(kDialX[i]);
    r.y += z.y(kDialY);
    layers.push_back(eng::text({}, r, dialStyle(), b.code[i], from, to));
  }
  // The lid folds flat towards its hinge at the back.
  layers.push_back(eng::keyed(z.picture(part(b, "_lid").c_str(), kBoxX, kLidY, from, b.lidTurn),
                              {{b.lidFrom, Place{z.x(kBoxX), z.y(kLidY), 1, 1, 0, 1}},
                               {b.lidTurn, Place{z.x(kBoxX), z.y(kLidY), 1, 0.02f, 0, 1}, -0.5f}}));
}

// Back in the room: the small box opens (a quick cross-fade) and glints.
void addOpeningInRoom(std::vector<Layer>& layers, const LockBox& b) {
  const int h = b.handBack;
  layers.push_back(eng::keyed(eng::imageCentred(art(part(b, "_small").c_str()), 0, 0, h, h + 4),
                              {{h, alpha(1)}, {h + 4, alpha(0)}}));
  // The open look is 16 px taller (the raised lid); its body lines up.
  layers.push_back(eng::keyed(eng::imageCentred(art(part(b, "_small_open").c_str()), 0, -8, h, b.last),
                              {{h, alpha(0, 0, -8)}, {h + 4, alpha(1, 0, -8)}}));
  layers.push_back(eng::keyed(eng::imageCentred("screens/sparkle", 30, -22, h + 3, b.last - 1),
                              {{h + 3, Place{30, -22, 0, 0, 0, 1}},
                               {h + 6, Place{30, -22, 1.3f, 1.3f, 45, 1}},
                               {b.last - 1, Place{30, -22, 0, 0, 90, 0}}}));
}

void defineLetterBoxPanel(eng::ClipLibrary& lib) {
  const LockBox& b = kLetterLock;
  const Zoom z(b.panel, true);
  ClipDef p{b.panel.cls, b.last, {{"s2", b.last}}, {
      eng::imageCentred(art("letterbox_small"), 0, 0, 1, 2),
      eng::child("mc", b.content, b.panel.openX, b.panel.openY, 2, 2),
  }};
  // Nothing to take: a velvet-lined box and Maud's note.
  addOpeningBox(p.layers, b, {
      z.picture("note_card", 280, 128, 3, b.handBack - 1),
      eng::text({}, z.box(290, 150, 220, 30), style(22, kInk, false, true), "Well done, dear.", 3, b.handBack - 1),
  });
  addOpeningInRoom(p.layers, b);
  lib.define(std::move(p));
}

void defineCashBoxPanel(eng::ClipLibrary& lib) {
  const LockBox& b = kLineLock;
  const Zoom z(b.panel, true);
  ClipDef p{b.panel.cls, b.last, {{"s2", b.last}}, {
      eng::imageCentred(art("cashbox_small"), 0, 0, 1, 2),
      eng::child("mc", b.content, b.panel.openX, b.panel.openY, 2, 2),
  }};
  addOpeningBox(p.layers, b, {
      placed(eng::imageCentred("items/axe", z.x(400), z.y(152), 3, b.handBack - 1), z.at(400, 152, 2.2f, -12)),
  });
  addOpeningInRoom(p.layers, b);
  // The axe rises out of the box, then waits to be taken.
  p.layers.push_back(eng::keyed(eng::imageCentred("items/axe", 0, -14, b.handBack + 4, b.last - 1),
                                {{b.handBack + 4, Place{0, -4, 0.3f, 0.3f, 0, 0}},
                                 {b.handBack + 9, Place{0, -14, 1, 1, 0, 1}, 0.6f}}));
  p.layers.push_back(eng::child("sk", "Pickup_axe", 0, -14, b.last, b.last));
  lib.define(std::move(p));
}

// ---- plain panels and their clues ----------------------------------------

void definePlainPanel(eng::ClipLibrary& lib, const CloseUp& c, const char* small, const char* content,
                      Rect tap = {}) {
  ClipDef p{c.cls, 2, {}, {eng::imageCentred(art(small), 0, 0, 1, 2)}};
  if (tap.w > 0) p.layers.push_back(eng::hitArea({}, tap, 1, 2));
  p.layers.push_back(eng::child("mc", content, c.openX, c.openY, 2, 2));
  lib.define(std::move(p));
}

// Kit, Jasper, Juno and Sable over the brass plate that spells the code.
void defineKjjsClue(eng::ClipLibrary& lib) {
  const Zoom z(kPortraits);
  ClipDef c{"KjjsClue", 1, {}, {
      z.picture("zoom_wall", 0, 0),
      z.picture("portraits_big", 80, 50),
  }};
  constexpr std::array<const char*, 4> names = {"Kit", "Jasper", "Juno", "Sable"};
  for (int i = 0; i < 4; ++i) {
    c.layers.push_back(eng::text({}, z.box(128 + 144 * i, 292, 104, 26), style(20, kInk, true, true), names[i]));
  }
  c.layers.push_back(z.picture("brass_plate", 252, 322));
  c.layers.push_back(eng::text({}, z.box(260, 340, 280, 40), style(34, kInk, true, true), "K J J S"));
  c.layers.push_back(z.closeButton());
  lib.define(std::move(c));
}

void defineOrderClue(eng::ClipLibrary& lib) {
  const Zoom z(kBoard);
  lib.define(ClipDef{"OrderCardClue", 1, {}, {
      z.picture("zoom_wall", 0, 0),
      z.picture("board_big", 112, 50),
      z.closeButton(),
  }});
}

void defineDiagonalClue(eng::ClipLibrary& lib) {
  const Zoom z(kSewingBox);
  lib.define(ClipDef{"DiagonalClue", 1, {}, {
      z.picture("zoom_shelf", 0, 0),
      z.picture("sampler_big", 80, 60),
      z.closeButton(),
  }});
}

// ---- the butterfly dome and the net --------------------------------------

// Each butterfly: where it flutters in the dome, where the net holds it,
// where it ends pinned on the card (stage centres).
struct Flight {
  const char* art;
  float domeX, domeY, domeTurn;
  float netX, netY;
  float cardX, cardY;
};
constexpr std::array<Flight, 3> kFlights = {{
    {"butterfly_2", 442, 130, 12, 586, 150, 250, 200},
    {"butterfly_3", 352, 200, -14, 606, 166, 400, 200},
    {"butterfly_4", 446, 276, 8, 596, 182, 550, 200},
}};

void defineNetSpot(eng::ClipLibrary& lib) {
  const Zoom z(kDome);
  ClipDef c{"Symbol43_470", 22, {{"a3", 22}}, {
      z.picture("zoom_sill", 0, 0),
      z.picture("dome_base_big", 230, 330),
      eng::keyed(z.picture("butterfly_card", 150, 110), {{1, alpha(0, z.x(150), z.y(110))},
                                                         {12, alpha(0, z.x(150), z.y(110))},
                                                         {18, alpha(1, z.x(150), z.y(110))}}),
  }};
  for (const Flight& f : kFlights) {
    c.layers.push_back(eng::keyed(eng::imageCentred(art(f.art), 0, 0),
                                  {{1, z.at(f.domeX, f.domeY, 0.78f, f.domeTurn)},
                                   {4, z.at(f.domeX - 10, f.domeY - 16, 0.78f, -f.domeTurn)},
                                   {10, z.at(f.netX, f.netY, 0.5f, 30)},
                                   {13, z.at(f.netX, f.netY, 0.5f, 30)},
                                   {20, z.at(f.cardX, f.cardY, 1, 0), 0.5f}}));
  }
  // The glass lifts away, then the net sweeps in and out again.
  c.layers.push_back(eng::keyed(z.picture("dome_big", 250, 12, 1, 9),
                                {{3, z.at(250, 12)}, {9, z.at(250, -190, 1, 0, 0)}}));
  c.layers.push_back(eng::keyed(eng::imageCentred(art("net_big"), 0, 0, 1, 17),
                                {{1, z.at(900, 200, 1, 0, 0)},
                                 {4, z.at(860, 200, 1, 0, 1)},
                                 {9, z.at(560, 180, 1, -25)},
                                 {13, z.at(640, 160, 1, -10)},
                                 {17, z.at(940, 120, 1, 0, 0)}}));
  // The pins go in last.
  for (const Flight& f : kFlights) {
    c.layers.push_back(eng::keyed(eng::imageCentred(art("pin"), z.x(f.cardX), z.y(f.cardY - 8)),
                                  {{1, z.at(f.cardX, f.cardY - 8, 1, 0, 0)},
                                   {19, z.at(f.cardX, f.cardY - 8, 1, 0, 0)},
                                   {21, z.at(f.cardX, f.cardY - 8, 1, 0, 1)}}));
  }
  c.layers.push_back(eng::hitArea("w1", z.box(250, 12, 300, 350)));
  c.layers.push_back(z.closeButton());
  lib.define(std::move(c));
}

// ---- hotspots in the room ------------------------------------------------

// The chain round the needlework box: it snaps and drops onto the shelf.
void defineCutterSpot(eng::ClipLibrary& lib) {
  lib.define(ClipDef{"Symbol61_462", 18, {{"a3", 18}}, {
      eng::keyed(eng::imageCentred(art("chain"), 0, -2, 1, 11), {{1, alpha(1, 0, -2)}, {7, alpha(1, 0, -2)},
                                                                 {11, alpha(0, 0, 6)}}),
      eng::keyed(eng::imageCentred(art("chain_fallen"), 0, 18), {{1, alpha(0, 0, 6)}, {7, alpha(0, 0, 6)},
                                                                 {12, alpha(1, 0, 18), -0.6f}}),
      eng::keyed(eng::imageCentred("screens/sparkle", 0, 6, 3, 12), {{3, Place{0, 6, 0, 0, 0, 1}},
                                                                     {7, Place{0, 6, 1.6f, 1.6f, 45, 1}},
                                                                     {12, Place{0, 6, 0, 0, 90, 0}}}),
      eng::hitArea("w1", Rect{-56, -38, 112, 76}),
  }});
}

// The wall hatch with its rusted hinges: the can oils them, drop by drop.
// Its door is drawn here until the hatch (`cat`) takes over and swings it.
void defineCanSpot(eng::ClipLibrary& lib) {
  ClipDef c{"Symbol48_472", 24, {{"a3", 24}}, {
      eng::imageCentred(art("hatch_door"), 0, 0, 1, 23),
      eng::keyed(eng::image(art("hinge_oiled"), -40, -38, 14, 24), {{14, alpha(0, -40, -38)}, {20, alpha(1, -40, -38)}}),
      eng::keyed(eng::imageCentred("items/can", 0, 0, 2, 18), {{2, Place{-64, -70, 1, 1, 0, 0}},
                                                             {4, Place{-64, -70, 1, 1, 0, 1}},
                                                             {7, Place{-54, -62, 1, 1, -40, 1}},
                                                             {15, Place{-54, -62, 1, 1, -40, 1}},
                                                             {18, Place{-64, -74, 1, 1, 0, 0}}}),
  }};
  // Drops fall onto the upper and the lower hinge.
  constexpr std::array<std::pair<int, float>, 2> drops = {{{7, -20}, {11, 16}}};
  for (const auto& [start, hingeY] : drops) {
    c.layers.push_back(eng::keyed(eng::imageCentred(art("oil_drop"), -34, -44, start, start + 5),
                                  {{start, Place{-36, -46, 1, 1, 0, 1}},
                                   {start + 5, Place{-34, hingeY, 0.6f, 0.6f, 0, 0}, -0.6f}}));
  }
  c.layers.push_back(eng::keyed(eng::imageCentred("screens/sparkle", -34, -20, 17, 23),
                                {{17, Place{-34, -20, 0, 0, 0, 1}},
                                 {20, Place{-34, -20, 1.3f, 1.3f, 45, 1}},
                                 {23, Place{-34, -20, 0, 0, 90, 0}}}));
  c.layers.push_back(eng::hitArea("w1", Rect{-40, -38, 80, 76}));
  lib.define(std::move(c));
}

// The hatch: nothing of its own until the hinges are free, then its door
// swings out on the left hinge, showing its inside, and the sheet lies there.
void defineClueHatch(eng::ClipLibrary& lib) {
  lib.define(ClipDef{"Symbol47_431", 9, {{"s1", 8}, {"s2", 9}}, {
      eng::imageCentred(art("hatch_opening"), 0, 0, 2, 9),
      eng::keyed(eng::image(art("hatch_door"), -40, -38, 2, 5), {{2, Place{-40, -38, 1, 1, 0, 1}},
                                                                 {5, Place{-40, -38, 0.05f, 1, 0, 1}, -0.4f}}),
      eng::keyed(eng::image(art("hatch_door_inside"), -30, -38, 5, 9), {{5, Place{-30, -38, -0.05f, 1, 0, 1}},
                                                                        {7, Place{-30, -38, -0.85f, 1, 0, 1}, 0.5f}}),
      eng::child("pt1", "ClueSheet2Pickup", 2, 0, 8, 8),
  }});
  lib.define(ClipDef{"ClueSheet2Pickup", 1, {}, {
      eng::hitArea({}, Rect{-32, -32, 64, 64}),
      eng::imageCentred(art("clue_sheet"), 0, 0),
  }});
}

// Three blows of the hammer on the plaster, then it falls in and shows the
// oil can in the cavity. Blow frames come from a small table.
void defineHammerSpot(eng::ClipLibrary& lib) {
  constexpr int kLast = 95;
  constexpr std::array<int, 3> blows = {14, 34, 54};
  std::vector<Key> swing = {{2, Place{58, -66, 1, 1, -40, 0}}};
  for (int hit : blows) {
    swing.push_back({hit - 8, Place{58, -66, 1, 1, -40, 1}});
    swing.push_back({hit, Place{26, -10, 1, 1, 15, 1}, -0.7f});
    swing.push_back({hit + 4, Place{40, -30, 1, 1, -10, 1}});
  }
  swing.push_back({64, Place{70, -60, 1, 1, -40, 0}});

  ClipDef c{"Symbol80_463", kLast, {{"a3", kLast}}, {
      eng::imageCentred(art("plaster_patch"), 0, 0),
      eng::keyed(eng::imageCentred(art("plaster_cracks"), 0, 0, 1, 58), {{1, alpha(0)}, {blows[1], alpha(0)},
                                                                          {blows[1] + 2, alpha(1)}}),
      eng::keyed(eng::imageCentred(art("plaster_hole"), 0, 0), {{1, alpha(0)}, {blows[2] + 2, alpha(0)},
                                                                {blows[2] + 6, alpha(1)}}),
      eng::keyed(eng::imageCentred("items/can", 0, 6, 1, kLast - 1), {{1, alpha(0, 0, 6)}, {blows[2] + 10, alpha(0, 0, 6)},
                                                                      {blows[2] + 24, alpha(1, 0, 6)}}),
  }};
  // Chunks of plaster tumble to the floor (about 220 px below).
  struct Chunk {
    float x, y, dx, turn;
    int delay;
  };
  constexpr std::array<Chunk, 4> chunks = {{{-14, -10, -30, -200, 0}, {12, 4, 24, 260, 2}, {-4, 20, -8, 180, 4},
                                            {18, -18, 40, -220, 1}}};
  for (const Chunk& k : chunks) {
    const int from = blows[2] + 2 + k.delay;
    c.layers.push_back(eng::keyed(eng::imageCentred(art("plaster_chunk"), k.x, k.y, from, from + 16),
                                  {{from, Place{k.x, k.y, 1, 1, 0, 1}},
                                   {from + 14, Place{k.x + k.dx, 220, 1, 1, k.turn, 1}, -0.8f},
                                   {from + 16, Place{k.x + k.dx, 220, 1, 1, k.turn, 0}}}));
  }
  c.layers.push_back(eng::keyed(eng::imageCentred(art("dust_puff"), 0, 10, blows[2], blows[2] + 30),
                                {{blows[2], Place{0, 10, 0.5f, 0.5f, 0, 0}},
                                 {blows[2] + 4, Place{0, 10, 0.9f, 0.9f, 0, 1}},
                                 {blows[2] + 30, Place{0, 30, 1.5f, 1.5f, 0, 0}}}));
  c.layers.push_back(eng::keyed(eng::imageCentred("items/hammer", 58, -66, 2, 64), std::move(swing)));
  c.layers.push_back(eng::hitArea("w1", Rect{-42, -46, 84, 92}));
  c.layers.push_back(eng::child("sk", "Pickup_can", 0, 6, kLast, kLast));
  lib.define(std::move(c));
}

void definePickups(eng::ClipLibrary& lib) {
  for (const char* item : {"axe", "can"}) {
    lib.define(ClipDef{std::string("Pickup_") + item, 1, {}, {
        eng::hitArea({}, Rect{-30, -30, 60, 60}),
        eng::imageCentred(std::string("items/") + item, 0, 0),
    }});
  }
}

void defineView(eng::ClipLibrary& lib) {
  ClipDef v{"Symbol27_422", 1, {}, {
      eng::image("rooms/study", 0, 0),
      eng::child("hammer_spot", "Symbol80_463", kPlasterX, kPlasterY),
      eng::child("can_spot", "Symbol48_472", kHatchX, kHatchY),
      eng::child("cat", "Symbol47_431", kHatchX, kHatchY),
  }};
  for (const CloseUp* c : {&kDome, &kPortraits, &kLetterBox, &kCashBox, &kBoard, &kSewingBox}) {
    v.layers.push_back(eng::child(c->name, c->cls, c->x, c->y));
  }
  // The chain lies over the needlework box, so it sits above the close-ups;
  // once cut it takes no taps and the box beneath answers.
  v.layers.push_back(eng::child("cutter_spot", "Symbol61_462", kSewingBox.x, kSewingBox.y));
  lib.define(std::move(v));
}

}  // namespace

void defineRoomB(eng::ClipLibrary& lib) {
  defineDials(lib);
  defineLockContent(lib, kLetterLock);
  defineLockContent(lib, kLineLock);
  defineLetterBoxPanel(lib);
  defineCashBoxPanel(lib);
  defineNetSpot(lib);
  defineKjjsClue(lib);
  defineOrderClue(lib);
  defineDiagonalClue(lib);
  definePlainPanel(lib, kDome, "dome_small", "Symbol43_470", Rect{-38, -46, 76, 92});
  definePlainPanel(lib, kPortraits, "portraits_small", "KjjsClue");
  definePlainPanel(lib, kBoard, "noticeboard_small", "OrderCardClue");
  definePlainPanel(lib, kSewingBox, "sewingbox_small", "DiagonalClue");
  defineCutterSpot(lib);
  defineCanSpot(lib);
  defineClueHatch(lib);
  defineHammerSpot(lib);
  definePickups(lib);
  defineView(lib);
}

}  // namespace game
