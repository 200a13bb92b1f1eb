// The coin shop: the pedlar's case that slides down over the room when the
// shop button is tapped. It sells the three things the rooms do not hold
// (the hammer, the arrows and the bow), takes each back for its full price
// while it sits selected on the shelf unused, and shows each as used once
// the game has spent it. Three more entries are only for show.
//
// Every entry is one row below; the layout (shop_layout.cpp), the behaviour
// (shop.cpp) and the tests read the rows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/clip_def.hpp"
#include "engine/clip_library.hpp"
#include "game/items.hpp"
#include "game/state/my_var.hpp"

namespace game {

class Ads;

// A good of the shop: its entry `content.<entry>` in the shop list, with
// frame 1 for sale (`buy1` armed), 2 bought (`buy2` armed), 3 used.
struct Good {
  const char* entry;     // "c1"
  const char* cls;       // the entry's clip class
  Item item;             // what it delivers; its taken flag is the item's
  int price;             // in coins, taken on buying and given back on a sale back
  Flag used;             // set by whatever spends it; the entry then rests on frame 3
  bool arrows;           // buying gives two arrows to shoot, a sale back takes them
  const char* blurb;     // a line about it, for sale
  const char* usedNote;  // what became of it, once used

  Flag taken() const { return itemInfo(item).taken; }
};

// An entry for show: one frame with an armed `buy1` that takes no coins and
// changes nothing.
struct ShowPiece {
  const char* entry;
  const char* cls;
  const char* art;  // its picture
  const char* name;
  const char* blurb;
  const char* button;  // what its button says instead of a price
};

// The arrows come two to a purchase, one for each target.
inline constexpr int kArrowsBought = 2;

// The hammer, the arrows and the bow: 22 + 10 + 35 = 67, every coin there is.
const std::array<Good, 3>& goods();
const Good& good(Item item);  // item must be one of the three
const std::array<ShowPiece, 3>& showPieces();

// Where the goods' entries are reached from the root (what spends a good
// sends its entry to frame 3): "span.d1.content.c1".
std::string entryPath(const Good& g);

// The shop list pages as the inventory strip does: `content`.x stands at 0,
// -614 or -1080, two entries to a page.
inline constexpr float kShopPage = 614;
inline constexpr float kShopLastPage = -1080;
inline constexpr float kShopOpenY = 0;
inline constexpr float kShopClosedY = -600;
// The list shows its entries only inside this window of its own units.
inline constexpr eng::Rect kShopWindow{-4, -8, 468, 252};

// Operations of the root game object.
void shopBuyFun1(Ads& root);         // open: slide down under the lock
void shopBuyFun1_endFun(Ads& root);  // the slide is down
void shopBuyFun2(Ads& root);         // close: slide away under the lock
void shopBuyFun2_endFun(Ads& root);  // the slide is up
// A room move closes the shop at once, behind the black: the case belongs
// to the room it was opened in, like the newspaper and the clue book.
void closeShopForMove(Ads& root);

// Layout of the shop's classes and the root layers of the room screen that
// hold them: the panel `span` (under the HUD, so the shelf, the coin counter
// and the top bar stay on top and in use while it is open) and the button,
// which the HUD puts in its top bar.
void defineShopClips(eng::ClipLibrary& lib);
std::vector<eng::Layer> shopLayers();
eng::Layer shopButtonLayer();

// Behaviour of the shop button, the close button, the list and the entries.
void defineShopBehaviour(eng::ClipLibrary& lib);

}  // namespace game
