// Layout of the four room backdrops and of the room screen's HUD: the clock
// and coin plaques and the buttons of the top bar, the side arrows, the
// inventory shelf at the bottom with its caption and selected-item holder,
// the map intro, the navigation fade and the sound panel. Buttons are drawn
// centred on their clip origin so the code can scale them for press feedback;
// plaques keep their top-left corner at the origin.
#include <array>
#include <string>
#include <utility>

#include "game/shell/layout.hpp"

namespace game {
namespace {

using eng::Align;
using eng::ClipDef;
using eng::Layer;
using eng::Rect;
using eng::TextStyle;

constexpr uint32_t kInk = 0x24170F;
constexpr uint32_t kPlum = 0x47304A;
constexpr uint32_t kCream = 0xF5E6C8;
constexpr uint32_t kWalnut = 0x5B3A26;
constexpr uint32_t kBrick = 0xA6463A;

constexpr int kItemCount = 19;

// Item names on the caption tag, by item id (index 0 is item 1).
constexpr std::array<const char*, kItemCount> kItemNames = {
    "Axe",       "Cat figure", "Cat figure", "Newspaper", "Knife",  "Brush",  "Cloth",
    "Net",       "Spray",      "Cat figure", "Cat figure", "Switch", "Cutter", "Pencil",
    "Key",       "Hammer",     "Can",        "Arrows",     "Bow"};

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

// One-frame classes whose only layer is one picture.
struct Picture {
  const char* cls;
  const char* art;
  bool centred;
};
constexpr std::array<Picture, 10> kPictures = {{
    {"Symbol21_61", "rooms/hall", false},
    {"Symbol27_422", "rooms/study", false},
    {"Symbol28_475", "rooms/kitchen", false},
    {"Symbol30_511", "rooms/gallery", false},
    {"NavFade", "hud/nav_fade", false},
    {"SoundButton", "hud/sound_btn", true},
    {"ArrowLeft", "hud/arrow_left", true},
    {"ArrowRight", "hud/arrow_right", true},
    {"ScrollArrowLeft", "hud/scroll_left", true},
    {"ScrollArrowRight", "hud/scroll_right", true},
}};

// Two-frame classes: frame 1 and frame 2 pictures, centred.
struct TwoLooks {
  const char* cls;
  const char* first;
  const char* second;
};
constexpr std::array<TwoLooks, 4> kTwoLooks = {{
    {"ClueBookButton", "hud/cluebook", "hud/cluebook_marked"},
    {"Slot", "hud/slot", "hud/slot_lit"},
    {"SoundToggle", "hud/toggle_on", "hud/toggle_off"},
    {"PanelClose", "hud/close_btn", "hud/close_btn_pressed"},
}};

TextStyle style(float size, uint32_t color, Align align, bool bold, bool serif) {
  TextStyle s;
  s.size = size;
  s.color = color;
  s.align = align;
  s.bold = bold;
  s.serif = serif;
  return s;
}

// The HUD's numbers: cream bold sans on the dark inset of a plaque.
TextStyle hudNumber() { return style(20, kCream, Align::Centre, true, false); }

void definePictures(eng::ClipLibrary& lib) {
  for (const Picture& p : kPictures) {
    lib.define(ClipDef{p.cls, 1, {}, {p.centred ? eng::imageCentred(p.art, 0, 0) : eng::image(p.art, 0, 0)}});
  }
  for (const TwoLooks& t : kTwoLooks) {
    lib.define(ClipDef{t.cls, 2, {}, {eng::imageCentred(t.first, 0, 0, 1, 1), eng::imageCentred(t.second, 0, 0, 2, 2)}});
  }
  lib.define(ClipDef{"NoArrow", 1, {}, {}});
}

// The plaques sit with the top-left of their face at the origin; their art
// has 7 px of room for the drop shadow around the face.
void definePlaques(eng::ClipLibrary& lib) {
  lib.define(ClipDef{"ClockPanel", 1, {},
                     {eng::image("hud/clock_panel", -7, -7),
                      eng::text("timer_txt", Rect{40, 9, 83, 24}, hudNumber(), "00:00")}});
  lib.define(ClipDef{"CoinCounter", 68, {{"end", 68}},
                     {eng::image("hud/coin_counter", -7, -7),
                      eng::text("num", Rect{39, 9, 53, 24}, hudNumber(), "0")}});
}

void defineInventory(eng::ClipLibrary& lib) {
  ClipDef content{"InventoryContent", 1, {}, {}};
  for (int k = 0; k < kSlotCount; ++k) {
    content.layers.push_back(eng::child("nn" + std::to_string(k), "Slot", kSlotX0 + k * kSlotPitch, kSlotY));
  }
  lib.define(std::move(content));

  ClipDef panel{"InventoryPanel", 1, {}, {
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
    caption.layers.push_back(eng::text({}, Rect{-54, -10, 122, 20}, style(16, kPlum, Align::Centre, true, false),
                                       kItemNames[n - 1], n, n));
  }
  lib.define(std::move(caption));

  // The holder shows while an item is selected; the item's own picture comes
  // above it on its frame. "empty" shows nothing.
  lib.define(ClipDef{"SelectedItem", kItemCount + 1, {{"empty", kItemCount + 1}},
                     {eng::imageCentred("hud/selected_holder", 0, 0, 1, kItemCount)}});
}

// Maud's floor plan, centred on the origin. The intro zooms towards the
// "you are here" ring at (-364, -141), which stays put on screen.
void defineMap(eng::ClipLibrary& lib) {
  const TextStyle room = style(26, kInk, Align::Centre, true, true);
  lib.define(ClipDef{"MapIntro", 1, {}, {
      eng::imageCentred("hud/map_plan", 0, 0),
      eng::text({}, Rect{-350, -150, 130, 18}, style(14, kBrick, Align::Left, true, true), "You are here"),
      eng::text({}, Rect{-308, -66, 120, 32}, room, "Hall"),
      eng::text({}, Rect{-63, -66, 120, 32}, room, "Study"),
      eng::text({}, Rect{185, -14, 120, 32}, room, "Kitchen"),
      eng::text({}, Rect{0, 164, 140, 32}, room, "Gallery"),
      eng::text({}, Rect{-194, 15, 262, 26}, style(20, kWalnut, Align::Centre, true, true), "Trelvane House"),
  }});
}

// The sound panel covers the stage; the code slides it down from y = -650.
void defineSoundPanel(eng::ClipLibrary& lib) {
  const TextStyle row = style(22, kPlum, Align::Left, true, false);
  lib.define(ClipDef{"Symbol199copy_403", 1, {}, {
      eng::image("hud/sound_dim", 0, 0),
      eng::image("hud/sound_card", 190, 42),
      eng::text({}, Rect{200, 75, 400, 34}, style(28, kInk, Align::Centre, true, true), "Sound"),
      eng::text({}, Rect{282, 145, 150, 26}, row, "Music"),
      eng::text({}, Rect{282, 219, 150, 26}, row, "Effects"),
      eng::text({}, Rect{230, 282, 340, 40}, style(16, kPlum, Align::Centre, false, true),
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
  definePlaques(lib);
  defineInventory(lib);
  defineMap(lib);
  defineSoundPanel(lib);
}

std::vector<Layer> roomLayers() {
  return {
      eng::child("view_a", "Symbol21_61", 0, 0, 4, 4),
      eng::child("view_b", "Symbol27_422", 0, 0, 5, 5),
      eng::child("view_c", "Symbol28_475", 0, 0, 6, 6),
      eng::child("ff", "Symbol30_511", 0, 0, 7, 7),
  };
}

// Top bar (y 0..56): clock and coins on the left; the clue book, a free
// place for the walkthrough button (x 682..740) and the sound button on the
// right. Shelf at the bottom (y 396..480), arrows at mid-height on the sides.
std::vector<Layer> hudLayers() {
  auto hud = [](std::string name, std::string cls, float x, float y) {
    return eng::child(std::move(name), std::move(cls), x, y, 4, 7);
  };
  return {
      hud("Gmap", "MapIntro", 400, 240),
      hud("BlackTween1", "NavFade", 0, 0),
      hud("tmt", "ClockPanel", 8, 6),
      hud("ctxt", "CoinCounter", 146, 6),
      hud("cbook", "ClueBookButton", 647, 29),
      hud("mute_btn", "SoundButton", 770, 29),
      hud("pannals", "InventoryPanel", 268, 396),
      hud("ntxt", "ItemCaption", 400, 376),
      hud("called3", "SelectedItem", 118, 436),
      hud("Left_btn", "ArrowLeft", 38, 222),
      hud("Right_btn", "ArrowRight", 762, 222),
      hud("Up_btn", "NoArrow", 400, 60),
      hud("Down_btn", "NoArrow", 400, 386),
      hud("mute_bg", "Symbol199copy_403", 0, -650),
  };
}

}  // namespace game
