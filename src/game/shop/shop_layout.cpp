// Layout of the shop: the pedlar's case that hangs over the room with its
// list of six entries, two to a page, the entries' three looks, their
// buttons, and the shop button of the top bar.
//
// The case covers the room between the top bar and the shelf and leaves
// both in sight: a good is sold back by selecting it on the shelf while the
// case is open.
#include <string>

#include "game/shell/palette.hpp"
#include "game/shop/shop.hpp"

namespace game {

namespace {

using palette::kCream;
using palette::kInk;
using palette::kPlum;

using eng::Align;
using eng::ClipDef;
using eng::Layer;
using eng::Place;
using eng::Rect;
using eng::TextStyle;

// An entry card, 225 x 236 with its origin at the top-left corner. Entries
// stand 233 apart, and a page starts at 0, 614 or 1080: every page shows
// exactly two entries.
constexpr float kEntryW = 225;
constexpr float kPictureY = 56;
constexpr float kPictureScale = 1.5f;
constexpr float kButtonY = 202;
constexpr float kCentreX = kEntryW / 2;
constexpr float kEntryX[] = {0, 233, kShopPage, kShopPage + 233, -kShopLastPage, -kShopLastPage + 233};

// Where the list stands on the open panel (stage units, the panel at y 0).
constexpr float kListX = 167, kListY = 108;

TextStyle nameStyle() {
  return TextStyle{20, kInk, Align::Centre, true, true};
}
TextStyle noteStyle(bool bold) {
  return TextStyle{13, kPlum, Align::Centre, bold, false};
}
TextStyle buttonStyle() {
  return TextStyle{18, kInk, Align::Centre, true, false};
}

const Rect kNameBox{6, 99, kEntryW - 12, 26};
const Rect kNoteBox{10, 128, kEntryW - 20, 46};

// A button of an entry: its face, its word, then the coin and the price,
// the three centred together on the button's origin. `wordEnd` is where
// the word ends, from the widths of the words at their size.
ClipDef priceButton(std::string cls, const char* face, const char* word, float size, float wordEnd,
                    int price) {
  const std::string p = std::to_string(price);
  return ClipDef{
      std::move(cls),
      1,
      {},
      {
          eng::imageCentred(face, 0, 0),
          eng::text({}, Rect{wordEnd - 120, -0.6f * size, 120, 1.3f * size},
                    TextStyle{size, kInk, Align::Right, true, false}, word),
          eng::imageCentred("shop/coin", wordEnd + 15, 0),
          eng::text({}, Rect{wordEnd + 27, -10, 28, 20}, TextStyle{17, kInk, Align::Left, true, false}, p),
      }};
}

std::string buyClass(const char* entry) {
  return std::string("ShopBuy_") + entry;
}
std::string sellClass(const char* entry) {
  return std::string("ShopSell_") + entry;
}

void defineGoodEntry(eng::ClipLibrary& lib, const Good& g) {
  constexpr int kForSale = 1, kBought = 2, kUsed = 3;
  const char* icon = itemInfo(g.item).icon;
  const Place picture{kCentreX, kPictureY, kPictureScale, kPictureScale};
  Place faded = picture;
  faded.alpha = 0.4f;

  lib.define(priceButton(buyClass(g.entry), "shop/btn_buy", "Buy", 19, -6, g.price));
  lib.define(priceButton(sellClass(g.entry), "shop/btn_sell", "Sell back", 16, 20, g.price));
  lib.define(
      ClipDef{g.cls,
              3,
              {},
              {
                  eng::image("shop/entry", -6, -6),
                  eng::placed(eng::imageCentred(icon, 0, 0, kForSale, kBought), picture),
                  eng::placed(eng::imageCentred(icon, 0, 0, kUsed, kUsed), faded),
                  eng::text({}, kNameBox, nameStyle(), itemInfo(g.item).caption),
                  // For sale: what it is, and the price on the button.
                  eng::text({}, kNoteBox, noteStyle(false), g.blurb, kForSale, kForSale),
                  eng::child("buy1", buyClass(g.entry), kCentreX, kButtonY, kForSale, kForSale),
                  // Bought: how to get the coins back.
                  eng::imageCentred("shop/tag_bought", 186, 24, kBought, kBought),
                  eng::text({}, kNoteBox, noteStyle(true),
                            "Select it on the shelf below, then tap Sell back.", kBought, kBought),
                  eng::child("buy2", sellClass(g.entry), kCentreX, kButtonY, kBought, kBought),
                  // Used: spent for good.
                  eng::imageCentred("shop/stamp_used", kCentreX, kPictureY + 4, kUsed, kUsed),
                  eng::text({}, Rect{kCentreX - 50, kPictureY + 4 - 12, 100, 24},
                            TextStyle{19, kCream, Align::Centre, true, false}, "Used", kUsed, kUsed),
                  eng::text({}, Rect{10, 140, kEntryW - 20, 40},
                            TextStyle{15, kPlum, Align::Centre, false, true}, g.usedNote, kUsed, kUsed),
              }});
}

void defineShowEntry(eng::ClipLibrary& lib, const ShowPiece& p) {
  const std::string button = std::string("ShopSoon_") + p.entry;
  lib.define(ClipDef{button,
                     1,
                     {},
                     {
                         eng::imageCentred("shop/btn_soon", 0, 0),
                         eng::text({}, Rect{-74, -11, 148, 22}, buttonStyle(), p.button),
                     }});
  lib.define(ClipDef{p.cls,
                     1,
                     {},
                     {
                         eng::image("shop/entry", -6, -6),
                         eng::imageCentred(p.art, kCentreX, kPictureY),
                         eng::text({}, kNameBox, nameStyle(), p.name),
                         eng::text({}, kNoteBox, noteStyle(false), p.blurb),
                         eng::child("buy1", button, kCentreX, kButtonY),
                     }});
}

}  // namespace

void defineShopClips(eng::ClipLibrary& lib) {
  lib.define(ClipDef{"Symbol185_259", 1, {}, {eng::imageCentred("hud/shop_btn", 0, 0)}});
  lib.define(ClipDef{"aewe_220", 1, {}, {eng::imageCentred("screens/btn_close", 0, 0)}});

  ClipDef content{"ShopContent", 1, {}, {}};
  std::size_t slot = 0;
  for (const Good& g : goods()) {
    defineGoodEntry(lib, g);
    content.layers.push_back(eng::child(g.entry, g.cls, kEntryX[slot++], 0));
  }
  for (const ShowPiece& p : showPieces()) {
    defineShowEntry(lib, p);
    content.layers.push_back(eng::child(p.entry, p.cls, kEntryX[slot++], 0));
  }
  lib.define(std::move(content));

  lib.define(ClipDef{"ShopList",
                     1,
                     {},
                     {
                         eng::child("content", "ShopContent", 0, 0),
                         eng::child("mov_dwn", "ScrollArrowLeft", -44, 118),
                         eng::child("mov_up1", "ScrollArrowRight", kShopWindow.x + kShopWindow.w + 46, 118),
                         eng::child("cls", "aewe_220", 533, -24),
                     }});

  // The panel dims the room it hangs over; the HUD stays above it.
  lib.define(ClipDef{"ShopPanel",
                     1,
                     {},
                     {
                         eng::image("screens/dim", 0, 0),
                         eng::image("shop/case", 70, 52),
                         eng::text({}, Rect{250, 66, 300, 28}, TextStyle{22, kInk, Align::Centre, true, true},
                                   "The Pedlar's Case"),
                         eng::child("d1", "ShopList", kListX, kListY),
                     }});
}

std::vector<Layer> shopLayers() {
  return {eng::child("span", "ShopPanel", 0, kShopClosedY, 4, 7)};
}

// The shop button stands in the top bar right of the map button.
Layer shopButtonLayer() {
  return eng::child("shop_btn", "Symbol185_259", 362, 29, 4, 7);
}

}  // namespace game
