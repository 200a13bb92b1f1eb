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

#include "game/rooms/room_kit.hpp"
#include "game/rooms/room_layouts.hpp"
#include "game/shell/palette.hpp"

namespace game {

const Room& study() {
  using V = MyVar;
  using D = Effect::Does;
  static const Room room{
      .label = "f1",
      .frame = 5,
      .instance = "view_b",
      .cls = "Symbol27_422",
      .name = "study",
      .closeUps =
          {
              // The butterfly dome: the net catches what the glass holds.
              {.cls = "Symbol76_469",
               .name = "glass dome",
               .spot = {504, 262, 0, 0},
               .gate = {.closedBy = {&V::fly_used}},
               .hotspot = Hotspot{.cls = "Symbol43_470",
                                  .instance = "mc",
                                  .uses = {{.area = "w1",
                                            .needs = Item::Net,
                                            .done = &V::net_hit,
                                            .from = 2,
                                            .lock = 3,
                                            .unlock = 21,
                                            .stop = 22}},
                                  .effects = {{.frame = 3, .does = D::SetFlag, .flag = &V::fly_seen}}}},
              // The cat portraits: the clue of the chest in the gallery.
              {.cls = "Symbol81_467",
               .name = "cat portraits",
               .spot = {336, 110, 53.25f, -80.95f},
               .openSeconds = 0.5,
               .content = "KjjsClue",
               .gate = {.closedBy = {&V::kjjs_used}},
               .seen = &V::kjjs_seen},
              // The letter box: a note, and the coins Maud left with it.
              {.cls = "Symbol9_434",
               .name = "letter box",
               .spot = {140, 157, -79.55f, -76.7f},
               .solved = &V::ABDK_used,
               .frames = {19, 30, 31},
               .lock = Lock{.cls = "Symbol79_435",
                            .dials = {"StudyLetterDial_A", "StudyLetterDial_M", "StudyLetterDial_C",
                                      "StudyLetterDial_U"},
                            .code = {1, 16, 2, 17},
                            .clues = {&V::ABDK_seen},
                            .used = &V::ABDK_used},
               .coins = {{54, "Symbol225_437"},
                         {55, "Symbol226_438"},
                         {56, "Symbol228_440"},
                         {57, "Symbol227_439"},
                         {58, "Symbol229_441"},
                         {59, "Symbol232_444"},
                         {60, "Symbol230_442"},
                         {61, "Symbol231_443"},
                         {62, "Symbol233_445"},
                         {63, "edasff_453"},
                         {64, "Symbol234_446"},
                         {65, "Symbol236_449"},
                         {66, "Symbol235_447"},
                         {67, "Symbol237_451"}}},
              // The cash box with the axe.
              {.cls = "Symbol7_423",
               .name = "cash box",
               .spot = {668, 326, -172.55f, 11.3f},
               .solved = &V::line_used,
               .frames = {15, 25, 26},
               .rewards = {{.child = "sk", .item = Item::Axe, .x = 0, .y = -14}},
               .lock = Lock{.cls = "Symbol85_425",
                            .dials = {"StudyDigitDial", "StudyDigitDial", "StudyDigitDial", "StudyDigitDial"},
                            .code = {4, 2, 5, 7},
                            .clues = {&V::line_seen},
                            .used = &V::line_used,
                            .squeeze = 0.7f,
                            .rest = 0.96f}},
              // The order card on the notice board: the clue of the clock in the hall.
              {.cls = "Symbol42_458",
               .name = "card on the notice board",
               .spot = {650, 118, -117.2f, 69.45f},
               .openSeconds = 0.3,
               .content = "OrderCardClue",
               .gate = {.closedBy = {&V::order_used}},
               .seen = &V::order_seen},
              // The needlework box, chained shut until the cutter is used on it.
              {.cls = "Symbol60_460",
               .name = "needlework box",
               .spot = {150, 282, -359.45f, 43.1f},
               .content = "DiagonalClue",
               .gate = {.closedBy = {&V::diagonal_used}, .waitsFor = &V::cutter_hit},
               .seen = &V::diagonal_seen},
          },
      .hotspots =
          {
              {.cls = "Symbol80_463",
               .instance = "hammer_spot",
               .name = "cracked plaster patch",
               .uses = {{.area = "w1",
                         .needs = Item::Hammer,
                         .done = &V::hammer_hit,
                         .from = 2,
                         .lock = 2,
                         .unlock = 94,
                         .stop = 95}},
               // The shop's hammer entry shows it used.
               .effects =
                   {{.frame = 0, .does = D::StopTarget, .target = "span.d1.content.c1", .targetFrame = 3}},
               .rewards = {{.child = "sk", .item = Item::Can, .x = 0, .y = 6, .frame = 95}}},
              {.cls = "Symbol48_472",
               .instance = "can_spot",
               .name = "little wooden hatch",
               .uses = {{.area = "w1",
                         .needs = Item::Can,
                         .done = &V::can_hit,
                         .from = 2,
                         .lock = 2,
                         .unlock = 23,
                         .stop = 24}},
               .effects = {{.frame = 23, .does = D::PlaySibling, .target = "cat", .targetFrame = 2}}},
              // The hatch that the oiled hinges free: it holds the second clue sheet.
              {.cls = "Symbol47_431",
               .instance = "cat",
               .name = "open hatch",
               .effects = {{.frame = 2, .does = D::LockInput},
                           {.frame = 7, .does = D::UnlockInput},
                           {.frame = 8, .does = D::Stop},
                           {.frame = 9, .does = D::Stop}},
               .rewards = {{.child = "pt1", .clue = Clue::Sheet2, .x = 2, .y = 0, .frame = 8}},
               .rests = {{&V::Clue2_clicked, 9}, {&V::can_hit, 8}}},
              // The chain over the needlework box: once cut, the box answers.
              {.cls = "Symbol61_462",
               .instance = "cutter_spot",
               .name = "chain on the needlework box",
               .uses = {{.area = "w1",
                         .needs = Item::Cutter,
                         .done = &V::cutter_hit,
                         .from = 2,
                         .lock = 2,
                         .unlock = 17,
                         .stop = 18}},
               .effects = {{.frame = 17, .does = D::ArmView}, {.frame = 18, .does = D::IgnoreInput}}},
          },
      .coins = {{3, "Symbol155_473"}, {4, "Symbol158_466"}, {5, "Symbol156_464"}, {6, "Symbol157_465"}},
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
  return std::string("rooms/study/") + name;
}

TextStyle style(float size, uint32_t color, bool bold, bool serif) {
  TextStyle s;
  s.size = size;
  s.color = color;
  s.align = Align::Centre;
  s.bold = bold;
  s.serif = serif;
  return s;
}

// The study's close-ups, by number.
constexpr int kDome = 1, kPortraits = 2, kLetterBox = 3, kCashBox = 4, kBoard = 5, kSewingBox = 6;
const CloseUp& closeUp(int n) {
  return study().closeUp(n);
}

// The hatch in the wall between the bookcase and the window, and the
// plaster patch beside the notice board.
constexpr float kHatchX = 376, kHatchY = 206;
constexpr float kPlasterX = 754, kPlasterY = 118;

// Stage points in the units of an open content (panel = false) or of its
// panel (panel = true, for the solved animations drawn zoomed).
struct Zoom {
  float ox, oy;
  Zoom(int closeUpNumber, bool panel = false) {
    const Spot& s = closeUp(closeUpNumber).spot;
    ox = panel ? s.x : s.x + s.openX;
    oy = panel ? s.y : s.y + s.openY;
  }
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

Place alpha(float a, float x = 0, float y = 0) {
  return Place{x, y, 1, 1, 0, a};
}

// Both locked boxes share one shape: lid on top, body with a lock plate of
// four dials in front. Stage geometry of the zoomed box.
constexpr float kBoxX = 130, kLidY = 100, kBodyY = 220;
constexpr float kHingeY = 112, kLidInX = 150, kLidInH = 112;
constexpr std::array<float, 4> kDialX = {280, 360, 440, 520};
constexpr float kDialY = 312;

TextStyle dialStyle() {
  return style(42, kPlum, true, false);
}
// One symbol centred on a dial's origin.
Rect dialBox() {
  return Rect{-32, -25, 64, 50};
}

// ---- dials ---------------------------------------------------------------

void defineDial(eng::ClipLibrary& lib, std::string cls, const char* face,
                const std::vector<std::string>& symbols) {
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

constexpr std::string_view kLetterDial = "StudyLetterDial_";

// What a dial of class `cls` shows at `position`.
std::string dialSymbol(std::string_view cls, int position) {
  if (cls.substr(0, kLetterDial.size()) == kLetterDial)
    return lettersFrom(cls[kLetterDial.size()])[std::size_t(position - 1)];
  return std::to_string(position);
}

void defineDials(eng::ClipLibrary& lib) {
  for (char first : {'A', 'M', 'C', 'U'}) {
    defineDial(lib, std::string(kLetterDial) + first, "dial_brass", lettersFrom(first));
  }
  std::vector<std::string> digits;
  for (int n = 1; n <= 9; ++n) digits.push_back(std::to_string(n));
  defineDial(lib, "StudyDigitDial", "dial_steel", digits);
}

// ---- the two locked boxes ------------------------------------------------

struct LockBox {
  int closeUp;         // m<N>, a lock panel
  const char* prefix;  // art: <prefix>_body, _lid, _inside, _lid_in, _small, _small_open
  const char* backdrop;
  int lidFrom, lidTurn, lidUp;  // the lid folds back from lidFrom to lidTurn, its inside rises to lidUp
};

constexpr LockBox kLetterLock{kLetterBox, "letterbox", "zoom_shelf", 5, 9, 13};
constexpr LockBox kLineLock{kCashBox, "cashbox", "zoom_floor", 4, 7, 10};

std::string part(const LockBox& b, const char* suffix) {
  return std::string(b.prefix) + suffix;
}

void defineLockContent(eng::ClipLibrary& lib, const LockBox& b) {
  const Zoom z(b.closeUp);
  const Lock& lock = *closeUp(b.closeUp).lock;
  ClipDef c{lock.cls,
            1,
            {},
            {
                z.picture(b.backdrop, 0, 0),
                z.picture(part(b, "_body").c_str(), kBoxX, kBodyY),
                z.picture(part(b, "_lid").c_str(), kBoxX, kLidY),
            }};
  // The dials stand at the lock's resting scale, where a turn leaves them.
  for (int i = 0; i < 4; ++i) {
    c.layers.push_back(eng::placed(eng::child(Lock::dialName(i + 1), lock.dials[i], 0, 0),
                                   z.at(kDialX[i], kDialY, lock.rest)));
  }
  c.layers.push_back(z.closeButton());
  lib.define(std::move(c));
}

// The zoomed part of a solved box: the lid folds back about its hinge and
// its velvet inside rises behind; the dials keep showing the code.
void addOpeningBox(std::vector<Layer>& layers, const LockBox& b, const std::vector<Layer>& treasure) {
  const Zoom z(b.closeUp, true);
  const CloseUp& c = closeUp(b.closeUp);
  const int from = 3, to = c.frames.handBack - 1;
  const char* dialFace = b.prefix == std::string("letterbox") ? "dial_brass" : "dial_steel";
  layers.push_back(z.picture(b.backdrop, 0, 0, from, to));
  layers.push_back(z.picture(part(b, "_inside").c_str(), kBoxX, kLidY, from, to));
  for (const Layer& t : treasure) layers.push_back(t);
  // The inside of the lid grows upwards from the hinge line.
  layers.push_back(eng::keyed(z.picture(part(b, "_lid_in").c_str(), kLidInX, kHingeY, from, to),
                              {{b.lidTurn, Place{z.x(kLidInX), z.y(kHingeY), 1, 0, 0, 1}},
                               {b.lidUp, Place{z.x(kLidInX), z.y(kHingeY - kLidInH), 1, 1, 0, 1}, 0.5f}}));
  layers.push_back(z.picture(part(b, "_body").c_str(), kBoxX, kBodyY, from, to));
  const float rest = c.lock->rest;
  for (int i = 0; i < 4; ++i) {
    const Place dial = z.at(kDialX[i], kDialY, rest);
    layers.push_back(eng::placed(eng::imageCentred(art(dialFace), 0, 0, from, to), dial));
    layers.push_back(eng::placed(
        eng::text({}, dialBox(), dialStyle(), dialSymbol(c.lock->dials[i], c.lock->code[i]), from, to),
        dial));
  }
  // The lid folds flat towards its hinge at the back.
  layers.push_back(eng::keyed(z.picture(part(b, "_lid").c_str(), kBoxX, kLidY, from, b.lidTurn),
                              {{b.lidFrom, Place{z.x(kBoxX), z.y(kLidY), 1, 1, 0, 1}},
                               {b.lidTurn, Place{z.x(kBoxX), z.y(kLidY), 1, 0.02f, 0, 1}, -0.5f}}));
}

// Back in the room: the small box opens (a quick cross-fade) and glints.
void addOpeningInRoom(std::vector<Layer>& layers, const LockBox& b) {
  const Solved& f = closeUp(b.closeUp).frames;
  const int h = f.handBack;
  layers.push_back(eng::keyed(eng::imageCentred(art(part(b, "_small").c_str()), 0, 0, h, h + 4),
                              {{h, alpha(1)}, {h + 4, alpha(0)}}));
  // The open look is 16 px taller (the raised lid); its body lines up.
  layers.push_back(eng::keyed(eng::imageCentred(art(part(b, "_small_open").c_str()), 0, -8, h, f.last),
                              {{h, alpha(0, 0, -8)}, {h + 4, alpha(1, 0, -8)}}));
  layers.push_back(eng::keyed(eng::imageCentred("screens/sparkle", 30, -22, h + 3, f.last - 1),
                              {{h + 3, Place{30, -22, 0, 0, 0, 1}},
                               {h + 6, Place{30, -22, 1.3f, 1.3f, 45, 1}},
                               {f.last - 1, Place{30, -22, 0, 0, 90, 0}}}));
}

void defineLetterBoxPanel(eng::ClipLibrary& lib) {
  const LockBox& b = kLetterLock;
  const CloseUp& c = closeUp(b.closeUp);
  const int zoomEnd = c.frames.handBack - 1;
  const Zoom z(b.closeUp, true);
  std::vector<Layer> solved;
  // Nothing to take: a velvet-lined box and Maud's note.
  addOpeningBox(solved, b,
                {
                    z.picture("note_card", 280, 128, 3, zoomEnd),
                    eng::text({}, z.box(290, 150, 220, 30), style(22, kInk, false, true), "Well done, dear.",
                              3, zoomEnd),
                });
  addOpeningInRoom(solved, b);
  // The coins fill the open box and spill onto the shelf before it.
  lib.define(panelDef(c, {eng::imageCentred(art("letterbox_small"), 0, 0, 1, 2)}, std::move(solved),
                      coinHeap({2, 3, 4, 5}, 0, -10, 17, 8)));
}

void defineCashBoxPanel(eng::ClipLibrary& lib) {
  const LockBox& b = kLineLock;
  const CloseUp& c = closeUp(b.closeUp);
  const Solved& f = c.frames;
  const Reward& axe = c.rewards[0];
  const char* icon = itemInfo(axe.item).icon;
  const Zoom z(b.closeUp, true);
  std::vector<Layer> solved;
  addOpeningBox(
      solved, b,
      {
          placed(eng::imageCentred(icon, z.x(400), z.y(152), 3, f.handBack - 1), z.at(400, 152, 2.2f, -12)),
      });
  addOpeningInRoom(solved, b);
  // The axe rises out of the box, then waits to be taken.
  solved.push_back(eng::keyed(eng::imageCentred(icon, axe.x, axe.y, f.handBack + 4, f.last - 1),
                              {{f.handBack + 4, Place{axe.x, axe.y + 10, 0.3f, 0.3f, 0, 0}},
                               {f.handBack + 9, Place{axe.x, axe.y, 1, 1, 0, 1}, 0.6f}}));
  lib.define(panelDef(c, {eng::imageCentred(art("cashbox_small"), 0, 0, 1, 2)}, std::move(solved)));
}

// ---- plain panels and their clues ----------------------------------------

void definePlainPanel(eng::ClipLibrary& lib, int n, const char* small, Rect tap = {}) {
  std::vector<Layer> inRoom{eng::imageCentred(art(small), 0, 0, 1, 2)};
  if (tap.w > 0) inRoom.push_back(eng::hitArea({}, tap, 1, 2));
  lib.define(panelDef(closeUp(n), std::move(inRoom)));
}

// Kit, Jasper, Juno and Sable over the brass plate that spells the code.
void defineKjjsClue(eng::ClipLibrary& lib) {
  const Zoom z(kPortraits);
  ClipDef c{closeUp(kPortraits).content,
            1,
            {},
            {
                z.picture("zoom_wall", 0, 0),
                z.picture("portraits_big", 80, 50),
            }};
  constexpr std::array<const char*, 4> names = {"Kit", "Jasper", "Juno", "Sable"};
  for (int i = 0; i < 4; ++i) {
    c.layers.push_back(
        eng::text({}, z.box(128 + 144 * i, 292, 104, 26), style(20, kInk, true, true), names[i]));
  }
  c.layers.push_back(z.picture("brass_plate", 252, 322));
  c.layers.push_back(eng::text({}, z.box(260, 340, 280, 40), style(34, kInk, true, true), "K J J S"));
  c.layers.push_back(z.closeButton());
  lib.define(std::move(c));
}

void defineOrderClue(eng::ClipLibrary& lib) {
  const Zoom z(kBoard);
  lib.define(ClipDef{closeUp(kBoard).content,
                     1,
                     {},
                     {
                         z.picture("zoom_wall", 0, 0),
                         z.picture("board_big", 112, 50),
                         z.closeButton(),
                     }});
}

void defineDiagonalClue(eng::ClipLibrary& lib) {
  const Zoom z(kSewingBox);
  lib.define(ClipDef{closeUp(kSewingBox).content,
                     1,
                     {},
                     {
                         z.picture("zoom_shelf", 0, 0),
                         z.picture("sampler_big", 80, 60),
                         z.closeButton(),
                     }});
}

// ---- the butterfly dome and the net --------------------------------------

// Each butterfly: where it flutters in the dome, where the net holds it,
// where it ends pinned on the card (stage centres).
struct Flight {
  int spots;  // how many it shows: its art is butterfly_<N>, the spots apart in butterfly_<N>_spots
  float domeX, domeY, domeTurn;
  float netX, netY;
  float cardX, cardY;
};
constexpr std::array<Flight, 3> kFlights = {{
    {2, 442, 130, 12, 586, 150, 250, 200},
    {3, 352, 200, -14, 606, 166, 400, 200},
    {4, 446, 276, 8, 596, 182, 550, 200},
}};

void defineNetSpot(eng::ClipLibrary& lib) {
  const Zoom z(kDome);
  const Hotspot& h = *closeUp(kDome).hotspot;
  const Use& use = h.uses[0];
  ClipDef c{h.cls,
            use.stop,
            {{"a3", use.stop}},
            {
                z.picture("zoom_sill", 0, 0),
                z.picture("dome_base_big", 230, 330),
                eng::keyed(z.picture("butterfly_card", 150, 110), {{1, alpha(0, z.x(150), z.y(110))},
                                                                   {12, alpha(0, z.x(150), z.y(110))},
                                                                   {18, alpha(1, z.x(150), z.y(110))}}),
            }};
  // Fluttering in the dome their wings show no spots; only pinned on the card
  // do they spread them, so the spots are read once the net has made the clue.
  for (const Flight& f : kFlights) {
    const std::string wings = "butterfly_" + std::to_string(f.spots),
                      spotsCls = "ButterflySpots" + std::to_string(f.spots);
    lib.define(ClipDef{spotsCls, 1, {}, {eng::imageCentred(art((wings + "_spots").c_str()), 0, 0)}});
    for (const bool spots : {false, true}) {
      const float shown = spots ? 0 : 1;  // until the net holds them
      c.layers.push_back(eng::keyed(spots ? eng::child("spots" + std::to_string(f.spots), spotsCls, 0, 0)
                                          : eng::imageCentred(art(wings.c_str()), 0, 0),
                                    {{1, z.at(f.domeX, f.domeY, 0.78f, f.domeTurn, shown)},
                                     {4, z.at(f.domeX - 10, f.domeY - 16, 0.78f, -f.domeTurn, shown)},
                                     {10, z.at(f.netX, f.netY, 0.5f, 30, shown)},
                                     {13, z.at(f.netX, f.netY, 0.5f, 30, shown)},
                                     {20, z.at(f.cardX, f.cardY, 1, 0), 0.5f}}));
    }
  }
  // The glass lifts away, then the net sweeps in and out again.
  c.layers.push_back(
      eng::keyed(z.picture("dome_big", 250, 12, 1, 9), {{3, z.at(250, 12)}, {9, z.at(250, -190, 1, 0, 0)}}));
  c.layers.push_back(
      eng::keyed(eng::imageCentred(art("net_big"), 0, 0, 1, 17), {{1, z.at(900, 200, 1, 0, 0)},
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
  c.layers.push_back(eng::hitArea(use.area, z.box(250, 12, 300, 350)));
  c.layers.push_back(z.closeButton());
  lib.define(std::move(c));
}

// ---- hotspots in the room ------------------------------------------------

// The chain round the needlework box: it snaps and drops onto the shelf.
void defineCutterSpot(eng::ClipLibrary& lib, const Hotspot& h) {
  const Use& use = h.uses[0];
  lib.define(ClipDef{
      h.cls,
      use.stop,
      {{"a3", use.stop}},
      {
          eng::keyed(eng::imageCentred(art("chain"), 0, -2, 1, 11),
                     {{1, alpha(1, 0, -2)}, {7, alpha(1, 0, -2)}, {11, alpha(0, 0, 6)}}),
          eng::keyed(eng::imageCentred(art("chain_fallen"), 0, 18),
                     {{1, alpha(0, 0, 6)}, {7, alpha(0, 0, 6)}, {12, alpha(1, 0, 18), -0.6f}}),
          eng::keyed(eng::imageCentred("screens/sparkle", 0, 6, 3, 12), {{3, Place{0, 6, 0, 0, 0, 1}},
                                                                         {7, Place{0, 6, 1.6f, 1.6f, 45, 1}},
                                                                         {12, Place{0, 6, 0, 0, 90, 0}}}),
          eng::hitArea(use.area, Rect{-56, -38, 112, 76}),
      }});
}

// The wall hatch with its rusted hinges: the can oils them, drop by drop.
// Its door is drawn here until the hatch (`cat`) takes over and swings it.
void defineCanSpot(eng::ClipLibrary& lib, const Hotspot& h) {
  const Use& use = h.uses[0];
  ClipDef c{h.cls,
            use.stop,
            {{"a3", use.stop}},
            {
                eng::imageCentred(art("hatch_door"), 0, 0, 1, 23),
                eng::keyed(eng::image(art("hinge_oiled"), -40, -38, 14, 24),
                           {{14, alpha(0, -40, -38)}, {20, alpha(1, -40, -38)}}),
                eng::keyed(eng::imageCentred(itemInfo(use.needs).icon, 0, 0, 2, 18),
                           {{2, Place{-64, -70, 1, 1, 0, 0}},
                            {4, Place{-64, -70, 1, 1, 0, 1}},
                            {7, Place{-54, -62, 1, 1, -40, 1}},
                            {15, Place{-54, -62, 1, 1, -40, 1}},
                            {18, Place{-64, -74, 1, 1, 0, 0}}}),
            }};
  // Drops fall onto the upper and the lower hinge.
  constexpr std::array<std::pair<int, float>, 2> drops = {{{7, -20}, {11, 16}}};
  for (const auto& [start, hingeY] : drops) {
    c.layers.push_back(eng::keyed(
        eng::imageCentred(art("oil_drop"), -34, -44, start, start + 5),
        {{start, Place{-36, -46, 1, 1, 0, 1}}, {start + 5, Place{-34, hingeY, 0.6f, 0.6f, 0, 0}, -0.6f}}));
  }
  c.layers.push_back(eng::keyed(eng::imageCentred("screens/sparkle", -34, -20, 17, 23),
                                {{17, Place{-34, -20, 0, 0, 0, 1}},
                                 {20, Place{-34, -20, 1.3f, 1.3f, 45, 1}},
                                 {23, Place{-34, -20, 0, 0, 90, 0}}}));
  c.layers.push_back(eng::hitArea(use.area, Rect{-40, -38, 80, 76}));
  lib.define(std::move(c));
}

// The hatch: nothing of its own until the hinges are free, then its door
// swings out on the left hinge, showing its inside, and the sheet lies there.
void defineClueHatch(eng::ClipLibrary& lib, const Hotspot& h) {
  const Reward& sheet = h.rewards[0];
  const int emptied = h.rests[0].frame;
  lib.define(ClipDef{
      h.cls,
      emptied,
      {{"s1", sheet.frame}, {"s2", emptied}},
      {
          eng::imageCentred(art("hatch_opening"), 0, 0, 2, 9),
          eng::keyed(eng::image(art("hatch_door"), -40, -38, 2, 5),
                     {{2, Place{-40, -38, 1, 1, 0, 1}}, {5, Place{-40, -38, 0.05f, 1, 0, 1}, -0.4f}}),
          eng::keyed(eng::image(art("hatch_door_inside"), -30, -38, 5, 9),
                     {{5, Place{-30, -38, -0.05f, 1, 0, 1}}, {7, Place{-30, -38, -0.85f, 1, 0, 1}, 0.5f}}),
          pickupLayer(sheet, emptied),
      }});
  lib.define(ClipDef{clueInfo(sheet.clue).pickup,
                     1,
                     {},
                     {
                         eng::hitArea({}, Rect{-32, -32, 64, 64}),
                         eng::imageCentred(art("clue_sheet"), 0, 0),
                     }});
}

// Three blows of the hammer on the plaster, then it falls in and shows the
// oil can in the cavity. Blow frames come from a small table.
void defineHammerSpot(eng::ClipLibrary& lib, const Hotspot& h) {
  const Use& use = h.uses[0];
  const Reward& can = h.rewards[0];
  const int kLast = use.stop;
  constexpr std::array<int, 3> blows = {14, 34, 54};
  std::vector<Key> swing = {{2, Place{58, -66, 1, 1, -40, 0}}};
  for (int hit : blows) {
    swing.push_back({hit - 8, Place{58, -66, 1, 1, -40, 1}});
    swing.push_back({hit, Place{26, -10, 1, 1, 15, 1}, -0.7f});
    swing.push_back({hit + 4, Place{40, -30, 1, 1, -10, 1}});
  }
  swing.push_back({64, Place{70, -60, 1, 1, -40, 0}});

  ClipDef c{h.cls,
            kLast,
            {{"a3", kLast}},
            {
                eng::imageCentred(art("plaster_patch"), 0, 0),
                eng::keyed(eng::imageCentred(art("plaster_cracks"), 0, 0, 1, 58),
                           {{1, alpha(0)}, {blows[1], alpha(0)}, {blows[1] + 2, alpha(1)}}),
                eng::keyed(eng::imageCentred(art("plaster_hole"), 0, 0),
                           {{1, alpha(0)}, {blows[2] + 2, alpha(0)}, {blows[2] + 6, alpha(1)}}),
                eng::keyed(eng::imageCentred(itemInfo(can.item).icon, can.x, can.y, 1, kLast - 1),
                           {{1, alpha(0, can.x, can.y)},
                            {blows[2] + 10, alpha(0, can.x, can.y)},
                            {blows[2] + 24, alpha(1, can.x, can.y)}}),
            }};
  // Chunks of plaster tumble to the floor (about 220 px below).
  struct Chunk {
    float x, y, dx, turn;
    int delay;
  };
  constexpr std::array<Chunk, 4> chunks = {
      {{-14, -10, -30, -200, 0}, {12, 4, 24, 260, 2}, {-4, 20, -8, 180, 4}, {18, -18, 40, -220, 1}}};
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
  c.layers.push_back(
      eng::keyed(eng::imageCentred(itemInfo(use.needs).icon, 58, -66, 2, 64), std::move(swing)));
  c.layers.push_back(eng::hitArea(use.area, Rect{-42, -46, 84, 92}));
  c.layers.push_back(pickupLayer(can, kLast));
  lib.define(std::move(c));
}

void defineView(eng::ClipLibrary& lib) {
  const Room& room = study();
  auto at = [&](const char* name, float x, float y) {
    const Hotspot& h = *room.hotspot(name);
    return eng::child(h.instance, h.cls, x, y);
  };
  const Spot& box = closeUp(kSewingBox).spot;
  std::vector<Layer> above{at("cutter_spot", box.x, box.y)};
  // Four coins in the open: on the floor at both ends of the rug, under the
  // globe and on the window sill.
  for (Layer& l : coinLayers(room.coins, {{112, 372}, {700, 372}, {392, 338}, {548, 294}}))
    above.push_back(std::move(l));
  lib.define(viewDef(room,
                     {eng::image("rooms/study", 0, 0), at("hammer_spot", kPlasterX, kPlasterY),
                      at("can_spot", kHatchX, kHatchY), at("cat", kHatchX, kHatchY)},
                     // The chain lies over the needlework box, so it sits above the
                     // close-ups; once cut it takes no taps and the box beneath answers.
                     above));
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
  definePlainPanel(lib, kDome, "dome_small", Rect{-38, -46, 76, 92});
  definePlainPanel(lib, kPortraits, "portraits_small");
  definePlainPanel(lib, kBoard, "noticeboard_small");
  definePlainPanel(lib, kSewingBox, "sewingbox_small");
  const Room& room = study();
  defineCutterSpot(lib, *room.hotspot("cutter_spot"));
  defineCanSpot(lib, *room.hotspot("can_spot"));
  defineClueHatch(lib, *room.hotspot("cat"));
  defineHammerSpot(lib, *room.hotspot("hammer_spot"));
  defineView(lib);
}

}  // namespace game
