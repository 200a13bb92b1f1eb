// Layout of the kitchen: the room view with its two close-ups (Maud's spice
// cabinet and the bread bin, both shut by four-digit locks), the flour sack
// tied with rope, the empty switch plate under the dark lamp, the patch of
// wall that only shows its numbers in the lamp's light, and the newspaper on
// the table. Positions are written in stage pixels where the art was drawn and
// turned into each clip's own coordinates here, so the numbers match the art.
#include <array>
#include <string>
#include <vector>

#include "game/rooms/room_kit.hpp"
#include "game/rooms/room_layouts.hpp"
#include "game/shell/palette.hpp"

namespace game {

const Room& kitchen() {
  using V = MyVar;
  using D = Effect::Does;
  static const Room room{
      .label = "f2",
      .frame = 6,
      .instance = "view_c",
      .cls = "Symbol28_475",
      .name = "kitchen",
      .closeUps =
          {
              // The spice cabinet: Maud's note in a tin, and coins.
              {.cls = "Symbol11copy3_477",
               .name = "spice cabinet",
               .spot = {324, 222, -19.8f, -111.65f},
               .solved = &V::Clue1_used,
               .frames = {16, 17, 18},
               .lock = Lock{.cls = "Symbol91_478",
                            .dials = {"KitchenSpiceDial", "KitchenSpiceDial", "KitchenSpiceDial",
                                      "KitchenSpiceDial"},
                            .code = {3, 4, 2, 1},
                            .clues = {&V::Clue1_saw},
                            .used = &V::Clue1_used,
                            .clueLeaves = Clue::Sheet1,
                            .squeeze = 0.6f,
                            .rest = 0.81f},
               .coins = {{19, "Symbol176_484"},
                         {20, "Symbol177_485"},
                         {21, "Symbol182_489"},
                         {22, "Symbol179_486"},
                         {23, "Symbol180_487"},
                         {24, "Symbol181_488"}}},
              // The bread bin with the cutter.
              {.cls = "Symbol12_490",
               .name = "bread bin",
               .spot = {682, 246, -386.05f, -17.0f},
               .solved = &V::num_5342_used,
               .frames = {16, 27, 28},
               .rewards = {{.child = "sk", .item = Item::Cutter, .x = 0, .y = 0}},
               .lock = Lock{.cls = "Symbol101_492",
                            .dials = {"KitchenBreadDial", "KitchenBreadDial", "KitchenBreadDial",
                                      "KitchenBreadDial"},
                            .code = {5, 3, 4, 2},
                            .clues = {&V::num_5342_seen},
                            .used = &V::num_5342_used}},
          },
      .hotspots =
          {
              // The flour sack: the knife cuts its rope, a cloth lies on top.
              {.cls = "Symbol1copy2_504",
               .instance = "knife_spot",
               .name = "flour sack",
               .uses = {{.area = "w1",
                         .needs = Item::Knife,
                         .done = &V::knife_hit,
                         .from = 2,
                         .lock = 2,
                         .unlock = 20,
                         .stop = 21}},
               .rewards = {{.child = "sk", .item = Item::Cloth, .x = 0, .y = -44, .frame = 21}}},
              // The switch plate: the switch is fitted, then pressed with anything.
              {.cls = "Symbol13_503",
               .instance = "switch_spot",
               .name = "switch plate by the lamp",
               .uses = {{.area = "w1", .needs = Item::Switch, .done = &V::switch_hitted, .stop = 2},
                        {.area = "w2",
                         .done = &V::switch_clicked,
                         .from = 3,
                         .lock = 3,
                         .unlock = 11,
                         .stop = 12}},
               .effects = {{.frame = 11, .does = D::SiblingToFrame, .target = "tt", .targetFrame = 2}}},
              // The patch under the lamp: lit, it shows the yellow lock's code.
              {.cls = "Symbol14_508",
               .instance = "tt",
               .name = "wall under the lamp",
               .effects = {{.frame = 2, .does = D::SetFlag, .flag = &V::yellow_seen}},
               .rests = {{&V::switch_clicked, 2}},
               .ignoresInput = true},
          },
      .pickups = {{.child = "sk", .item = Item::Newspaper, .x = 440, .y = 316}},
      .coins = {{10, "Symbol164_494"},
                {11, "Symbol165_495"},
                {12, "Symbol166_496"},
                {13, "Symbol167_497"},
                {14, "asdsadsad_498"}},
  };
  return room;
}

namespace {

using palette::kInk;

using eng::Align;
using eng::ClipDef;
using eng::Key;
using eng::Layer;
using eng::Place;
using eng::Rect;
using eng::TextStyle;

struct Pt {
  float x;
  float y;
};

std::string art(const char* name) {
  return std::string("rooms/kitchen/") + name;
}

TextStyle style(float size, bool serif) {
  TextStyle s;
  s.size = size;
  s.color = kInk;
  s.align = Align::Centre;
  s.bold = true;
  s.serif = serif;
  return s;
}

// A layer placed at stage point `at` inside a clip whose origin stands at `origin`.
Layer at(Layer l, Pt at, Pt origin) {
  l.at.x = at.x - origin.x;
  l.at.y = at.y - origin.y;
  return l;
}

// The close-ups: m1, the spice cabinet on the wall, and m2, the bread bin
// on its shelf.
const CloseUp& cabinet() {
  return kitchen().closeUp(1);
}
const CloseUp& breadBin() {
  return kitchen().closeUp(2);
}

// A close-up's origin in the view, and where its content has its origin
// when open (stage pixels).
Pt origin(const CloseUp& c) {
  return {c.spot.x, c.spot.y};
}
Pt contentOrigin(const CloseUp& c) {
  return {c.spot.x + c.spot.openX, c.spot.y + c.spot.openY};
}

// Where each hotspot stands in the view (its clip origin, in stage pixels).
constexpr Pt kSack{318, 340};    // the flour sack in the corner
constexpr Pt kSwitch{604, 236};  // the switch plate beside the patch
constexpr Pt kPatch{493, 242};   // tt, the plastered patch under the lamp

constexpr Pt kStageTopLeft{0, 0};

// The symbols a lock's dials show once it has opened.
std::vector<std::string> codeText(const Lock& lock) {
  std::vector<std::string> out;
  for (int position : lock.code) out.push_back(std::to_string(position));
  return out;
}

// The four dial windows of both locks, in stage pixels when zoomed.
constexpr std::array<float, 4> kDialX = {274, 358, 442, 526};
constexpr float kSpiceDialY = 236;
constexpr float kBreadDialY = 260;

constexpr int kDigits = 9;

// A digit dial: its drum, and the digit N on frame N, centred on the origin.
void defineDial(eng::ClipLibrary& lib, const char* cls, const char* drum, TextStyle digit) {
  ClipDef d{cls, kDigits, {}, {eng::imageCentred(art(drum), 0, 0)}};
  const Rect box{-32, -0.6f * digit.size, 64, 1.2f * digit.size};
  for (int n = 1; n <= kDigits; ++n) d.layers.push_back(eng::text({}, box, digit, std::to_string(n), n, n));
  lib.define(std::move(d));
}

// ---- m1: the spice cabinet. Lock Clue1 (3 4 2 1); it opens on an empty tin
// holding Maud's note, nothing to take.
// The door swings on its right-hand hinges: at stage x 604 when zoomed.
constexpr float kDoorHinge = 604;
constexpr float kDoorShut = 0.06f;  // the door seen edge-on, wide open

// Keys for a thing fixed to the door, standing at stage (x, y) and at
// `scale` while shut: it folds towards the hinge as the door swings open.
std::vector<Key> onDoor(Pt p, float scale = 1) {
  const Pt o = origin(cabinet());
  auto pose = [&](float s) {
    Place pl;
    pl.x = kDoorHinge - (kDoorHinge - p.x) * s - o.x;
    pl.y = p.y - o.y;
    pl.scaleX = s * scale;
    pl.scaleY = scale;
    return pl;
  };
  return {{3, pose(1)}, {5, pose(1), -0.5f}, {10, pose(kDoorShut)}};
}

void defineCabinet(eng::ClipLibrary& lib) {
  const CloseUp& row = cabinet();
  const Lock& dials = *row.lock;
  const int kCabinetFrames = row.frames.last;
  const int kCabinetHandBack = row.frames.handBack;
  const Pt c = contentOrigin(row);
  ClipDef lock{dials.cls,
               1,
               {},
               {
                   at(eng::image(art("cabinet_zoom"), 0, 0), kStageTopLeft, c),
                   at(eng::image(art("cabinet_door"), 0, 0), {186, 80}, c),
               }};
  // The dials stand at the lock's resting scale, where a turn leaves them.
  for (std::size_t i = 0; i < kDialX.size(); ++i) {
    Layer dial =
        at(eng::child(Lock::dialName(int(i) + 1), dials.dials[i], 0, 0), {kDialX[i], kSpiceDialY}, c);
    dial.at.scaleX = dial.at.scaleY = dials.rest;
    lock.layers.push_back(std::move(dial));
  }
  lock.layers.push_back(closeButton(row.spot));
  lib.define(std::move(lock));

  const int zoomed = kCabinetHandBack - 1;
  const Pt o = origin(row);
  auto zoom = [&](const char* name, Pt p) { return at(eng::image(art(name), 0, 0, 3, zoomed), p, o); };
  auto place = [&](Pt p, float dy, float alpha) {
    Place pl;
    pl.x = p.x - o.x;
    pl.y = p.y - o.y + dy;
    pl.alpha = alpha;
    return pl;
  };
  // The note rises out of the tin once the lid is off.
  const Pt note{238, 148};
  const Pt noteText{262, 198};
  auto rising = [&](Pt p) {
    return std::vector<Key>{{1, place(p, 90, 0)}, {11, place(p, 90, 0)}, {14, place(p, 0, 1), 0.6f}};
  };
  // The lid goes up onto the shelf above, out of the note's way.
  const Place lidUp = place({304, 234}, -132, 1);

  std::vector<Layer> solved{
      // Zoomed: the door swings open, the lid lifts, the note comes up.
      zoom("cabinet_zoom", kStageTopLeft),
      eng::keyed(zoom("note", note), rising(note)),
      eng::keyed(eng::text({}, Rect{0, 0, 276, 40}, style(30, true), "Nearly there.", 3, zoomed),
                 rising(noteText)),
      zoom("tin", {312, 252}),
      eng::keyed(zoom("tin_lid", {304, 234}),
                 {{3, place({304, 234}, 0, 1)}, {9, place({304, 234}, 0, 1)}, {12, lidUp, 0.5f}}),
      eng::keyed(zoom("cabinet_door", {186, 80}), onDoor({186, 80})),
  };
  // The dials go with the door, showing the code that opened it.
  const std::vector<std::string> kCode = codeText(dials);
  const TextStyle digit = style(46, true);
  for (std::size_t i = 0; i < kDialX.size(); ++i) {
    const Pt p{kDialX[i], kSpiceDialY};
    solved.push_back(
        eng::keyed(eng::imageCentred(art("spice_dial"), 0, 0, 3, zoomed), onDoor(p, dials.rest)));
    solved.push_back(eng::keyed(
        eng::text({}, Rect{-32, -0.6f * digit.size, 64, 1.2f * digit.size}, digit, kCode[i], 3, zoomed),
        onDoor(p, dials.rest)));
  }
  // Back in the room: the cabinet stands open, the note in the tin.
  const Pt smallNote{282, 190};
  const Pt smallText{287, 203};
  auto settle = [&](Pt p) {
    return std::vector<Key>{{kCabinetHandBack, place(p, 10, 0.3f)}, {kCabinetFrames, place(p, 0, 1), 0.5f}};
  };
  solved.push_back(at(eng::image(art("cabinet_open"), 0, 0, kCabinetHandBack), {268, 140}, o));
  solved.push_back(
      eng::keyed(at(eng::image(art("note_small"), 0, 0, kCabinetHandBack), smallNote, o), settle(smallNote)));
  solved.push_back(
      eng::keyed(eng::text({}, Rect{0, 0, 62, 34}, style(13, true), "Nearly there.", kCabinetHandBack),
                 settle(smallText)));
  // Coins heaped on the cabinet's floor, in front of the tin.
  std::vector<eng::Vec2> coinsAt = coinHeap({1, 2, 3}, 324, 242, 20, 9);
  for (eng::Vec2& p : coinsAt) p = {p.x - o.x, p.y - o.y};
  lib.define(
      panelDef(row, {at(eng::image(art("cabinet"), 0, 0, 1, 2), {268, 140}, o)}, std::move(solved), coinsAt));
}

// ---- m2: the bread bin. Lock num_5342; the cutter lies inside.
// The slatted roll-top rolls up under the lid: it gathers at stage y 130.
constexpr float kRollTop = 130;
constexpr float kRollUp = 0.07f;

std::vector<Key> onRoll(Pt p) {
  const Pt o = origin(breadBin());
  auto pose = [&](float s) {
    Place pl;
    pl.x = p.x - o.x;
    pl.y = kRollTop + (p.y - kRollTop) * s - o.y;
    pl.scaleY = s;
    return pl;
  };
  return {{3, pose(1)}, {5, pose(1), -0.4f}, {12, pose(kRollUp)}};
}

void defineBreadBin(eng::ClipLibrary& lib) {
  const CloseUp& row = breadBin();
  const Lock& dials = *row.lock;
  const Reward& cutter = row.rewards[0];
  const char* icon = itemInfo(cutter.item).icon;
  const int kBinFrames = row.frames.last;
  const int kBinHandBack = row.frames.handBack;
  const Pt c = contentOrigin(row);
  ClipDef lock{dials.cls,
               1,
               {},
               {
                   at(eng::image(art("breadbin_zoom"), 0, 0), kStageTopLeft, c),
                   at(eng::image(art("breadbin_roll"), 0, 0), {166, kRollTop}, c),
               }};
  for (std::size_t i = 0; i < kDialX.size(); ++i) {
    lock.layers.push_back(
        at(eng::child(Lock::dialName(int(i) + 1), dials.dials[i], 0, 0), {kDialX[i], kBreadDialY}, c));
  }
  lock.layers.push_back(closeButton(row.spot));
  lib.define(std::move(lock));

  const int zoomed = kBinHandBack - 1;
  const Pt o = origin(row);
  Place cutterIn;  // the cutter lying beside the loaf, zoomed
  cutterIn.x = 520 - o.x;
  cutterIn.y = 290 - o.y;
  cutterIn.scaleX = cutterIn.scaleY = 2;
  auto small = [](float y, float scale, float alpha) {
    Place pl;
    pl.y = y;
    pl.scaleX = pl.scaleY = scale;
    pl.alpha = alpha;
    return pl;
  };

  std::vector<Layer> solved{
      // Zoomed: the roll-top gathers up and the cutter shows by the loaf.
      at(eng::image(art("breadbin_zoom"), 0, 0, 3, zoomed), kStageTopLeft, o),
      eng::placed(eng::imageCentred(icon, 0, 0, 3, zoomed), cutterIn),
      eng::keyed(eng::image(art("breadbin_roll"), 0, 0, 3, zoomed), onRoll({166, kRollTop})),
  };
  const std::vector<std::string> kCode = codeText(dials);
  const TextStyle digit = style(38, false);
  for (std::size_t i = 0; i < kDialX.size(); ++i) {
    const Pt p{kDialX[i], kBreadDialY};
    solved.push_back(eng::keyed(eng::imageCentred(art("bread_dial"), 0, 0, 3, zoomed), onRoll(p)));
    solved.push_back(eng::keyed(
        eng::text({}, Rect{-32, -0.6f * digit.size, 64, 1.2f * digit.size}, digit, kCode[i], 3, zoomed),
        onRoll(p)));
  }
  // Back in the room: the bin stands open and the cutter comes up out of it.
  solved.push_back(at(eng::image(art("breadbin_open"), 0, 0, kBinHandBack), {626, 202}, o));
  solved.push_back(eng::keyed(
      eng::imageCentred(icon, 0, 0, kBinHandBack, kBinFrames - 1),
      {{kBinHandBack, small(12, 0.4f, 0)}, {22, small(-8, 1.15f, 1), 0.5f}, {26, small(0, 1, 1)}}));
  lib.define(panelDef(row, {at(eng::image(art("breadbin"), 0, 0, 1, 2), {626, 202}, o)}, std::move(solved)));
}

// ---- the flour sack: the knife cuts its rope and a clean cloth lies on top.
void defineSack(eng::ClipLibrary& lib, const Hotspot& h) {
  const Use& use = h.uses[0];
  const Reward& clothReward = h.rewards[0];
  const int kFrames = use.stop;
  const Pt o = kSack;
  auto shifted = [](Place pl, float dy, float a) {
    pl.y += dy;
    pl.alpha = a;
    return pl;
  };
  Layer tied = at(eng::image(art("sack_tied"), 0, 0, 1, 9), {262, 272}, o);
  Layer open = at(eng::image(art("sack_open"), 0, 0), {262, 268}, o);
  Layer rope = at(eng::image(art("rope_cut"), 0, 0, 6), {336, 372}, o);
  Place cloth;
  cloth.x = clothReward.x;
  cloth.y = clothReward.y;
  Place clothIn = cloth;
  clothIn.y = -24;
  clothIn.scaleX = clothIn.scaleY = 0.3f;
  clothIn.alpha = 0;
  Place clothUp = cloth;
  clothUp.y = -54;
  clothUp.scaleX = clothUp.scaleY = 1.1f;

  lib.define(ClipDef{
      h.cls,
      kFrames,
      {{"a3", kFrames}},
      {
          eng::keyed(open,
                     {{1, shifted(open.at, 0, 0)}, {6, shifted(open.at, 0, 0)}, {9, shifted(open.at, 0, 1)}}),
          eng::keyed(tied,
                     {{1, shifted(tied.at, 0, 1)}, {6, shifted(tied.at, 0, 1)}, {9, shifted(tied.at, 0, 0)}}),
          eng::keyed(rope, {{6, shifted(rope.at, -40, 0)}, {10, shifted(rope.at, 0, 1), -0.6f}}),
          eng::keyed(eng::imageCentred(itemInfo(clothReward.item).icon, 0, 0, 10, kFrames - 1),
                     {{10, clothIn}, {16, clothUp, 0.5f}, {20, cloth}}),
          eng::hitArea(use.area, Rect{-46, -56, 92, 108}, 1, kFrames - 1),
          pickupLayer(clothReward, kFrames),
      }});
}

// ---- the switch plate and the wall lamp above the patch: fitting the switch
// and pressing it lights the lamp (the patch answers on its own frame 2).
void defineSwitch(eng::ClipLibrary& lib, const Hotspot& h) {
  const Use& fit = h.uses[0];
  const Use& press = h.uses[1];
  const int kFrames = press.stop;
  const Pt o = kSwitch;
  auto flicker = [&](Layer l) {
    auto a = [&](float alpha) {
      Place pl = l.at;
      pl.alpha = alpha;
      return pl;
    };
    return eng::keyed(l, {{1, a(0)}, {6, a(0)}, {7, a(0.8f)}, {8, a(0.2f)}, {10, a(1)}});
  };
  lib.define(ClipDef{h.cls,
                     kFrames,
                     {{"a3", kFrames}},
                     {
                         at(eng::image(art("lamp_cable"), 0, 0), {518, 158}, o),
                         flicker(at(eng::image(art("light_cone"), 0, 0), {380, 150}, o)),
                         at(eng::image(art("lamp_dark"), 0, 0), {462, 140}, o),
                         flicker(at(eng::image(art("lamp_lit"), 0, 0), {450, 130}, o)),
                         at(eng::image(art("plate_empty"), 0, 0, 1, 1), {578, 204}, o),
                         at(eng::image(art("switch_off"), 0, 0, 2, 4), {578, 204}, o),
                         at(eng::image(art("switch_on"), 0, 0, 5), {578, 204}, o),
                         eng::hitArea(fit.area, Rect{-32, -34, 64, 68}, 1, 1),
                         eng::hitArea(press.area, Rect{-32, -34, 64, 68}, fit.stop, fit.stop),
                     }});
}

// ---- tt: the plastered patch; on frame 2 the lamp shows Maud's numbers.
void definePatch(eng::ClipLibrary& lib, const Hotspot& h) {
  lib.define(ClipDef{h.cls,
                     2,
                     {},
                     {
                         at(eng::image(art("wall_patch"), 0, 0, 1, 1), {408, 184}, kPatch),
                         at(eng::image(art("wall_patch_lit"), 0, 0, 2, 2), {408, 184}, kPatch),
                     }});
}

}  // namespace

void defineRoomC(eng::ClipLibrary& lib) {
  const Room& room = kitchen();
  const Hotspot& sack = *room.hotspot("knife_spot");
  const Hotspot& patch = *room.hotspot("tt");
  const Hotspot& plate = *room.hotspot("switch_spot");
  defineDial(lib, "KitchenSpiceDial", "spice_dial", style(46, true));
  defineDial(lib, "KitchenBreadDial", "bread_dial", style(38, false));
  defineCabinet(lib);
  defineBreadBin(lib);
  defineSack(lib, sack);
  defineSwitch(lib, plate);
  definePatch(lib, patch);

  // The newspaper lies on the table, over the sack and the switch.
  // Five coins in the open: on the range, the window sill, the table, the
  // floor and the cat's cushion.
  lib.define(viewDef(room,
                     {
                         eng::image("rooms/kitchen", 0, 0),
                         eng::image(art("shelf"), 616, 276),
                         eng::image(art("table"), 378, 312),
                         eng::child(sack.instance, sack.cls, kSack.x, kSack.y),
                         eng::child(patch.instance, patch.cls, kPatch.x, kPatch.y),
                         eng::child(plate.instance, plate.cls, kSwitch.x, kSwitch.y),
                     },
                     coinLayers(room.coins, {{200, 154}, {690, 148}, {548, 318}, {40, 372}, {704, 334}})));
}

}  // namespace game
