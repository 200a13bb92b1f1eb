// Layout of the room screen's HUD: the clock and coin plaques and the buttons
// of the top bar, the side arrows, the inventory shelf at the bottom with its
// items, caption and selected-item holder, the map intro and the map panel,
// the clue book, the newspaper, the flight markers and their sparkles, the
// navigation fade and the sound panel. Buttons are drawn
// centred on their clip origin so the code can scale them for press feedback;
// plaques keep their top-left corner at the origin.
#include <array>
#include <string>
#include <utility>

#include "game/items.hpp"
#include "game/rooms/room_kit.hpp"
#include "game/shell/layout.hpp"
#include "game/shell/palette.hpp"
#include "game/shop/shop.hpp"

namespace game {
namespace {

using palette::kBrick;
using palette::kCream;
using palette::kInk;
using palette::kPlum;
using palette::kWalnut;

using eng::Align;
using eng::ClipDef;
using eng::Layer;
using eng::Rect;
using eng::TextStyle;

constexpr int kArrowsId = itemId(Item::Arrows);
// The holder shows the selected item larger than the shelf does.
constexpr float kHolderScale = 1.15f;

// The inventory shelf. The panel's origin is the left edge of the first
// slot's cell; slots are centred on their positions, so an item that pops in
// spins about its own middle.
constexpr float kSlotPitch = 64.2f;
constexpr float kSlotX0 = 4;
constexpr float kSlotY = 42;
constexpr int kSlotCount = 10;
// The wooden strip spans x -92..357 of the panel, 84 high, with a soft
// shadow band of 8 above it; the two ends hold the scroll arrows and hide the
// slots scrolled out of the five-slot well between them.
constexpr Rect kStrip{-92, -8, 449, 92};
constexpr float kItemParkY = 500;

// One-frame classes whose only layer is one picture.
struct Picture {
  const char* cls;
  const char* art;
  bool centred;
};
constexpr std::array<Picture, 13> kPictures = {{
    {"NavFade", "hud/nav_fade", false},
    {"SoundButton", "hud/sound_btn", true},
    {"ArrowLeft", "hud/arrow_left", true},
    {"ArrowRight", "hud/arrow_right", true},
    {"ScrollArrowLeft", "hud/scroll_left", true},
    {"ScrollArrowRight", "hud/scroll_right", true},
    {"MapButton", "hud/map_btn", true},
    {"dtrerg6_382", "screens/btn_close", true},
    {"ClueBookClose", "screens/btn_close", true},
    {"PageLeft", "hud/page_prev", true},
    {"PageRight", "hud/page_next", true},
    {"ClueFlight", "hud/clue_flight", true},
    {"DeliveryMarker", "hud/delivery_orb", true},
}};

// Two-frame classes: frame 1 and frame 2 pictures, centred.
struct TwoLooks {
  const char* cls;
  const char* first;
  const char* second;
};
constexpr std::array<TwoLooks, 3> kTwoLooks = {{
    {"Slot", "hud/slot", "hud/slot_lit"},
    {"SoundToggle", "hud/toggle_on", "hud/toggle_off"},
    {"PanelClose", "hud/close_btn", "hud/close_btn_pressed"},
}};

// The HUD's numbers: cream bold sans on the dark inset of a plaque.
TextStyle hudNumber() {
  return TextStyle{20, kCream, Align::Centre, true, false};
}

void definePictures(eng::ClipLibrary& lib) {
  for (const Picture& p : kPictures) {
    lib.define(ClipDef{p.cls, 1, {}, {p.centred ? eng::imageCentred(p.art, 0, 0) : eng::image(p.art, 0, 0)}});
  }
  for (const TwoLooks& t : kTwoLooks) {
    lib.define(ClipDef{
        t.cls, 2, {}, {eng::imageCentred(t.first, 0, 0, 1, 1), eng::imageCentred(t.second, 0, 0, 2, 2)}});
  }
  lib.define(ClipDef{"NoArrow", 1, {}, {}});
  // The take marker only gives the take trail a place to start from.
  lib.define(ClipDef{"TakeMarker", 1, {}, {}});
  // Plain, with clues held, and open while the book is shown.
  lib.define(ClipDef{"ClueBookButton",
                     3,
                     {},
                     {
                         eng::imageCentred("hud/cluebook", 0, 0, 1, 1),
                         eng::imageCentred("hud/cluebook_marked", 0, 0, 2, 2),
                         eng::imageCentred("hud/cluebook_open", 0, 0, 3, 3),
                     }});
}

// Sparkles of the three trails: each frame is one small star, centred.
struct Sparkle {
  const char* cls;
  const char* art;  // frame N shows art + N
  int frames;
};
constexpr std::array<Sparkle, 5> kSparkles = {{
    {"Star", "hud/spark_take", 4},
    {"bStar1", "hud/spark_blue", 3},
    {"bStar2", "hud/spark_white", 3},
    {"bStar3", "hud/spark_gold", 3},
    {"Star1", "hud/spark_amber", 4},
}};

void defineSparkles(eng::ClipLibrary& lib) {
  for (const Sparkle& k : kSparkles) {
    ClipDef def{k.cls, k.frames, {}, {}};
    for (int f = 1; f <= k.frames; ++f)
      def.layers.push_back(eng::imageCentred(k.art + std::to_string(f), 0, 0, f, f));
    lib.define(std::move(def));
  }
}

// Item N: its picture centred on the origin like the slots; frame 2 puts the
// warm ring of the selected item under it. The arrows carry their count. A
// tap pad as large as a slot's pitch takes a tap anywhere on the slot, also
// beside the thin line art of the arrows and the bow.
void defineItems(eng::ClipLibrary& lib) {
  constexpr float kPad = kSlotPitch / 2;
  for (int n = 1; n <= kItemCount; ++n) {
    ClipDef item{"Item" + std::to_string(n),
                 2,
                 {},
                 {
                     eng::hitArea("pad", Rect{-kPad, -kPad, 2 * kPad, 2 * kPad}),
                     eng::imageCentred("hud/item_glow", 0, 0, 2, 2),
                     eng::imageCentred(items()[std::size_t(n - 1)].icon, 0, 0),
                 }};
    if (n == kArrowsId) {
      item.layers.push_back(eng::imageCentred("hud/count_badge", 17, 17));
      item.layers.push_back(
          eng::text("gtxt", Rect{5, 8.6f, 24, 18}, TextStyle{14, kCream, Align::Centre, true, false}, "2"));
    }
    lib.define(std::move(item));
  }
}

// The plaques sit with the top-left of their face at the origin; their art
// has 7 px of room for the drop shadow around the face.
void definePlaques(eng::ClipLibrary& lib) {
  lib.define(ClipDef{"ClockPanel",
                     1,
                     {},
                     {eng::image("hud/clock_panel", -7, -7),
                      eng::text("timer_txt", Rect{40, 9, 83, 24}, hudNumber(), "00:00")}});
  // Frame N shows N coins; "end", the empty counter, shows 0.
  constexpr int kCoins = MyVar::kCoins;
  ClipDef coins{"CoinCounter", kCoins + 1, {{"end", kCoins + 1}}, {eng::image("hud/coin_counter", -7, -7)}};
  for (int n = 1; n <= kCoins + 1; ++n)
    coins.layers.push_back(
        eng::text("num", Rect{39, 9, 53, 24}, hudNumber(), std::to_string(n % (kCoins + 1)), n, n));
  lib.define(std::move(coins));
}

void defineInventory(eng::ClipLibrary& lib) {
  ClipDef content{"InventoryContent", 1, {}, {}};
  for (int k = 0; k < kSlotCount; ++k) {
    content.layers.push_back(eng::child("nn" + std::to_string(k), "Slot", kSlotX0 + k * kSlotPitch, kSlotY));
  }
  // Items not held wait below the strip, out of the panel's window.
  for (int n = 1; n <= kItemCount; ++n) {
    content.layers.push_back(
        eng::child("md" + std::to_string(n), "Item" + std::to_string(n), kSlotX0, kItemParkY));
  }
  lib.define(std::move(content));

  ClipDef panel{"InventoryPanel",
                1,
                {},
                {
                    eng::image("hud/shelf_back", kStrip.x, kStrip.y),
                    eng::child("content", "InventoryContent", 0, 0),
                    eng::image("hud/shelf_frame", kStrip.x, kStrip.y),
                    eng::child("mov_dwn", "ScrollArrowLeft", -60, kSlotY),
                    eng::child("mov_up1", "ScrollArrowRight", 325, kSlotY),
                }};
  // The whole strip is the window: its wooden ends cover the slots that
  // scroll out of the well and carry the arrows, which must stay drawn.
  panel.hasScrollRect = true;
  panel.scrollRect = kStrip;
  lib.define(std::move(panel));

  // Frame N names item N on a tag centred on the origin; "end" shows nothing.
  ClipDef caption{"ItemCaption", kItemCount + 1, {{"end", kItemCount + 1}}, {}};
  caption.layers.push_back(eng::imageCentred("hud/caption_tag", 0, 0, 1, kItemCount));
  for (int n = 1; n <= kItemCount; ++n) {
    caption.layers.push_back(eng::text({}, Rect{-54, -10, 122, 20},
                                       TextStyle{16, kPlum, Align::Centre, true, false},
                                       items()[std::size_t(n - 1)].caption, n, n));
  }
  lib.define(std::move(caption));

  // The holder shows while an item is selected; the item's own picture comes
  // above it on its frame. "empty" shows the holder alone.
  ClipDef holder{"SelectedItem",
                 kItemCount + 1,
                 {{"empty", kItemCount + 1}},
                 {eng::imageCentred("hud/selected_holder", 0, 0)}};
  for (int n = 1; n <= kItemCount; ++n) {
    holder.layers.push_back(eng::placed(eng::imageCentred(items()[std::size_t(n - 1)].icon, 0, 0, n, n),
                                        eng::Place{0, 0, kHolderScale, kHolderScale}));
  }
  lib.define(std::move(holder));
}

// Names on Maud's floor plan, in the plan's own units (its centre is 0,0).
// The house is drawn as the arrows walk it: Hall, Study, Kitchen from right
// to left, and the Gallery along the bottom, entered at its left end.
struct MapLabel {
  const char* text;
  Rect box;
  float size;
  uint32_t color;
};
constexpr std::array<MapLabel, 5> kMapLabels = {{
    {"Hall", {188, -66, 120, 32}, 26, kInk},
    {"Study", {-40, -80, 120, 32}, 26, kInk},
    {"Kitchen", {-305, -14, 120, 32}, 26, kInk},
    {"Gallery", {-140, 164, 140, 32}, 26, kInk},
    {"Trelvane House", {-68, 15, 262, 26}, 20, kWalnut},
}};
// Where "you are here" stands in each room, plan units, by room frame 4..7.
constexpr std::array<eng::Vec2, 4> kHereMarks = {{{218, -141}, {40, -25}, {-160, -40}, {-355, 105}}};

// The intro's map is drawn left of its origin so that its zoom, which keeps
// one point of the picture still, closes in on the hall's mark.
constexpr float kIntroPlanX = -400;

// The map panel covers the room with a dark table and shows the plan smaller
// on a walnut card, clear of the clock; its names keep a size that reads on
// a phone rather than shrinking with it.
constexpr float kCardX = 170;
constexpr float kPanelPlanScale = 0.72f;
constexpr float kPanelPlanX = kCardX + 310;  // the plan's centre on the open panel
constexpr float kPanelPlanY = 194.8f;
constexpr float kPanelLabelScale = 0.8f;

void defineMap(eng::ClipLibrary& lib) {
  const eng::Vec2 hall = kHereMarks[0];
  ClipDef intro{"MapIntro",
                1,
                {},
                {
                    eng::imageCentred("hud/map_plan", kIntroPlanX, 0),
                    eng::imageCentred("hud/map_here", kIntroPlanX + hall.x, hall.y),
                    eng::text({}, Rect{kIntroPlanX + hall.x - 146, hall.y - 9, 130, 18},
                              TextStyle{14, kBrick, Align::Right, true, true}, "You are here"),
                }};
  for (const MapLabel& m : kMapLabels) {
    Rect box = m.box;
    box.x += kIntroPlanX;
    intro.layers.push_back(eng::text({}, box, TextStyle{m.size, m.color, Align::Centre, true, true}, m.text));
  }
  lib.define(std::move(intro));

  ClipDef panel{"MapPanel",
                1,
                {},
                {
                    eng::image("hud/map_backdrop", 0, 0),
                    eng::image("hud/map_card", kCardX, 0),
                    eng::placed(eng::imageCentred("hud/map_plan", kPanelPlanX, kPanelPlanY),
                                eng::Place{kPanelPlanX, kPanelPlanY, kPanelPlanScale, kPanelPlanScale}),
                }};
  for (const MapLabel& m : kMapLabels) {
    const float size = m.size * kPanelLabelScale;
    const float cx = kPanelPlanX + kPanelPlanScale * (m.box.x + m.box.w / 2);
    const float cy = kPanelPlanY + kPanelPlanScale * (m.box.y + m.box.h / 2);
    panel.layers.push_back(eng::text({}, Rect{cx - m.box.w / 2, cy - 0.6f * size, m.box.w, 1.3f * size},
                                     TextStyle{size, m.color, Align::Centre, true, true}, m.text));
  }
  // Frame N of the panel marks room N ("you are here"); the code shows the
  // frame of the room the player is in.
  panel.frames = int(kHereMarks.size());
  for (std::size_t r = 0; r < kHereMarks.size(); ++r) {
    const int f = int(r) + 1;
    eng::Layer here = eng::imageCentred("hud/map_here", kPanelPlanX + kPanelPlanScale * kHereMarks[r].x,
                                        kPanelPlanY + kPanelPlanScale * kHereMarks[r].y, f, f);
    here.name = "here";
    panel.layers.push_back(std::move(here));
  }
  panel.layers.push_back(eng::child("mclose", "dtrerg6_382", kCardX + 602, 22));
  lib.define(std::move(panel));

  lib.define(ClipDef{"Symbol60_332", 1, {}, {eng::child("map1", "MapButton", 0, 0)}});
}

// The second clue sheet's pressed marks, left to right on the sheet: where
// each sits (x of its centre, its left edge) as the rubbing passes over it.
struct RubMark {
  const char* art;
  float x;
  float left;
};
constexpr std::array<RubMark, 4> kRubMarks = {{
    {"hud/rub_mark1", -90, -116},
    {"hud/rub_mark2", -30, -46},
    {"hud/rub_mark3", 30, 8},
    {"hud/rub_mark4", 90, 62},
}};
constexpr float kRubLeft = -124;  // the graphite patch's left edge on the sheet
constexpr float kRubWidth = 248;
constexpr int kRubFirst = 2;  // the pencil's strokes run over these frames
constexpr int kRubLast = 28;
constexpr int kRubFrames = 30;

int rubFrameAt(float x) {
  return kRubFirst + int((x - kRubLeft) / kRubWidth * float(kRubLast - kRubFirst) + 0.5f);
}

// The pencil spot: a pressed sheet that a pencil rubbing fills in from the
// left; the pressed grooves stay pale and show four angles.
void definePencilSpot(eng::ClipLibrary& lib) {
  using eng::Key;
  using eng::Place;
  ClipDef spot{"Symbol99_240", kRubFrames, {{"a3", kRubFrames}}, {}};
  spot.layers.push_back(eng::keyed(eng::image("hud/rub_shade", kRubLeft, -52),
                                   {{1, Place{kRubLeft, -52, 0.01f, 1, 0, 0}},
                                    {kRubFirst, Place{kRubLeft, -52, 0.04f, 1, 0, 1}},
                                    {kRubLast, Place{kRubLeft, -52, 1, 1, 0, 1}}}));
  for (const RubMark& m : kRubMarks) {
    const int shown = rubFrameAt(m.left);
    spot.layers.push_back(
        eng::keyed(eng::imageCentred(m.art, m.x, 0), {{1, Place{m.x, 0, 1, 1, 0, 0}},
                                                      {shown, Place{m.x, 0, 1, 1, 0, 0}},
                                                      {shown + 4, Place{m.x, 0, 1, 1, 0, 1}}}));
  }
  // The pencil rides on the rubbing's front edge, rocking as it shades.
  std::vector<Key> pencil{{1, Place{kRubLeft, -8, 1, 1, 0, 0}}};
  for (int f = kRubFirst; f <= kRubLast; f += 2) {
    const float x = kRubLeft + kRubWidth * float(f - kRubFirst) / float(kRubLast - kRubFirst);
    const bool up = (f / 2) % 2 == 0;
    pencil.push_back({f, Place{x + 14, up ? -30.0f : 10.0f, 1, 1, up ? -8.0f : 8.0f, 1}});
  }
  pencil.push_back({kRubFrames, Place{kRubLeft + kRubWidth + 14, -8, 1, 1, 0, 0}});
  spot.layers.push_back(eng::keyed(eng::imageCentred("items/pencil", kRubLeft, -8), std::move(pencil)));
  spot.layers.push_back(eng::hitArea("w1", Rect{-130, -140, 260, 280}));
  lib.define(std::move(spot));
}

// The clue book lies open over the room, clear of the shelf: a heading and
// a note on the left page, the sheet shown on the right page.
void defineClueBook(eng::ClipLibrary& lib) {
  // The pencil's spot lies on the page of the sheet it rubs.
  int rubbed = clueId(Clue::Sheet2);
  for (const Hotspot& h : pageHotspots())
    if (h.onSheet != Clue::None) rubbed = clueId(h.onSheet);
  lib.define(ClipDef{"Symbol324_237",
                     3,
                     {},
                     {
                         eng::imageCentred("hud/sheet_blank", 0, 0, 1, 1),
                         eng::imageCentred("hud/sheet_numerals", 0, 0, 2, 2),
                         eng::imageCentred("hud/sheet_pressed", 0, 0, 3, 3),
                         eng::child("pencil_spot", "Symbol99_240", 0, 0, rubbed, rubbed),
                     }});
  definePencilSpot(lib);
  lib.define(ClipDef{
      "ClueBookPanel",
      2,
      {},
      {
          eng::image("hud/book_open", 32, 6, 2, 2),
          eng::text({}, Rect{70, 62, 316, 36}, TextStyle{28, kInk, Align::Centre, true, true},
                    "Maud's Clue Book", 2, 2),
          eng::text({}, Rect{84, 112, 288, 100}, TextStyle{19, kPlum, Align::Centre, false, true},
                    "Her loose sheets are kept here, newest first. Turn a corner to leaf through them.", 2,
                    2),
          eng::child("pp", "Symbol324_237", 562, 200, 2, 2),
          eng::child("w1", "PageLeft", 78, 348, 2, 2),
          eng::child("w2", "PageRight", 722, 348, 2, 2),
          eng::child("cls", "ClueBookClose", 722, 52, 2, 2),
      }});
}

// The Moorland Gazette, opened flat over the room. The page clip is centred
// on the sheet (620 x 368); its print changes, the paper stays.
void defineNewspaper(eng::ClipLibrary& lib) {
  const uint32_t print = 0x4A4036;
  lib.define(
      ClipDef{"Symbol87_232",
              2,
              {},
              {
                  eng::imageCentred("hud/news_front", 0, 0, 1, 1),
                  eng::text({}, Rect{-290, -174, 580, 50}, TextStyle{40, kInk, Align::Centre, true, true},
                            "The Moorland Gazette", 1, 1),
                  eng::text({}, Rect{-290, -113, 580, 20}, TextStyle{15, print, Align::Centre, false, false},
                            "Tuesday, 16 October 1962  ·  Price threepence", 1, 1),
                  eng::text({}, Rect{-290, -94, 580, 34}, TextStyle{26, kInk, Align::Centre, true, true},
                            "Fog Holds the Moor for a Third Week", 1, 1),
                  eng::text({}, Rect{-230, 141, 460, 26}, TextStyle{20, kBrick, Align::Centre, true, false},
                            "Puzzle page inside — tap to open", 1, 1),
                  eng::imageCentred("hud/news_puzzle", 0, 0, 2, 2),
                  eng::text({}, Rect{-290, -170, 580, 44}, TextStyle{34, kInk, Align::Centre, true, true},
                            "Puzzle Corner", 2, 2),
                  eng::text({}, Rect{-290, -109, 580, 26}, TextStyle{19, kPlum, Align::Centre, false, true},
                            "Four shapes in a row. Mind their colours, and their order.", 2, 2),
                  eng::hitArea("w1", Rect{-310, -184, 620, 368}, 1, 1),
              }});
  lib.define(ClipDef{"NewspaperView",
                     2,
                     {},
                     {
                         eng::image("hud/news_spread", 80, 2, 2, 2),
                         eng::child("page", "Symbol87_232", 400, 196, 2, 2),
                         eng::child("cls", "Symbol373copy_229", 704, 24, 2, 2),
                     }});
}

// The sound panel covers the stage; the code slides it down from y = -650.
void defineSoundPanel(eng::ClipLibrary& lib) {
  const TextStyle row = TextStyle{22, kPlum, Align::Left, true, false};
  lib.define(ClipDef{
      "Symbol199copy_403",
      1,
      {},
      {
          eng::image("hud/sound_dim", 0, 0),
          eng::image("hud/sound_card", 190, 42),
          eng::text({}, Rect{200, 75, 400, 34}, TextStyle{28, kInk, Align::Centre, true, true}, "Sound"),
          eng::text({}, Rect{282, 145, 150, 26}, row, "Music"),
          eng::text({}, Rect{282, 219, 150, 26}, row, "Effects"),
          eng::text({}, Rect{230, 282, 340, 40}, TextStyle{16, kPlum, Align::Centre, false, true},
                    "The clock waits while this panel is open."),
          eng::child("bg_snd", "SoundToggle", 520, 158),
          eng::child("e_snd", "SoundToggle", 520, 232),
          eng::child("rateBtn", "RateButton", 400, 356),
          eng::child("cls", "PanelClose", 588, 64),
      }});
}

}  // namespace

void defineHudClips(eng::ClipLibrary& lib) {
  definePictures(lib);
  defineSparkles(lib);
  definePlaques(lib);
  defineItems(lib);
  defineInventory(lib);
  defineMap(lib);
  defineClueBook(lib);
  defineNewspaper(lib);
  defineSoundPanel(lib);
  // The connection check placed with each room: nothing to see.
  eng::ClipDef check;
  check.cls = "Symbol6copy5_421";
  check.frames = 1;
  lib.define(check);
}

std::vector<Layer> roomLayers() {
  std::vector<Layer> views;
  for (const Room* r : rooms()) views.push_back(eng::child(r->instance, r->cls, 0, 0, r->frame, r->frame));
  // Each room entry looks at the network again.
  for (const Room* r : rooms())
    views.push_back(eng::child("connCheck", "Symbol6copy5_421", 0, 0, r->frame, r->frame));
  return views;
}

// Top bar (y 0..56): clock and coins on the left; the clue book, the
// walkthrough button and the sound button on the right. Shelf at the bottom
// (y 396..480), arrows at mid-height on the sides.
std::vector<Layer> hudLayers() {
  auto hud = [](std::string name, std::string cls, float x, float y) {
    return eng::child(std::move(name), std::move(cls), x, y, 4, 7);
  };
  return {
      hud("Gmap", "MapIntro", 800, 240),
      hud("BlackTween1", "NavFade", 0, 0),
      hud("ctxt", "CoinCounter", 146, 6),
      hud("cbook", "ClueBookButton", 647, 29),
      hud("walk_btn", "WalkthroughButton", 711, 29),
      hud("mute_btn", "SoundButton", 770, 29),
      hud("pannals", "InventoryPanel", 268, 396),
      hud("ntxt", "ItemCaption", 400, 376),
      hud("called3", "SelectedItem", 118, 436),
      hud("Left_btn", "ArrowLeft", 38, 222),
      hud("Right_btn", "ArrowRight", 762, 222),
      hud("Up_btn", "NoArrow", 400, 60),
      hud("Down_btn", "NoArrow", 400, 386),
      // Map, clue book and newspaper open over everything but the sound panel;
      // the markers fly above them, parked off the stage when idle.
      hud("mapbtn", "Symbol60_332", 300, 29),
      shopButtonLayer(),
      hud("map1", "MapPanel", 0, -580),
      // The clock stays in sight over the map: the game goes on meanwhile.
      hud("tmt", "ClockPanel", 8, 6),
      hud("cred", "ClueBookPanel", 0, 0),
      hud("inerwind", "NewspaperView", 0, 0),
      hud("ct1", "ClueFlight", 1000, 240),
      hud("called1", "TakeMarker", 1000, 240),
      hud("coin", "FlyingCoin", 1000, 240),
      hud("dn", "CoinTarget", 167, 27),  // the counter's coin
      hud("blue1", "DeliveryMarker", 900, 240),
      hud("mute_bg", "Symbol199copy_403", 0, -650),
  };
}

}  // namespace game
