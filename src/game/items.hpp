// The nineteen inventory items and the two clue sheets, each named once:
// its id, its name in the art and in the flags, its picture, its caption
// and the flag that records its take. The inventory, the rooms and the
// tests all read these tables.
#pragma once

#include <array>

#include "game/state/my_var.hpp"

namespace game {

// The item id is the number the inventory, the selected-item indicator and
// the item caption show it on (their frame N is item N).
enum class Item : int {
  None = 0,  // no item: a tap that needs none, a reward that is not an item
  Axe = 1,
  Cat1,
  Cat2,
  Newspaper,
  Knife,
  Brush,
  Cloth,
  Net,
  Spray,
  Cat3,
  Cat4,
  Switch,
  Cutter,
  Pencil,
  Key,
  Hammer,
  Can,
  Arrows,
  Bow,
};

constexpr int kItemCount = 19;

constexpr int itemId(Item item) {
  return int(item);
}

struct ItemInfo {
  Item id;
  const char* name;     // art and pickup names: "items/<name>", "Pickup_<name>"
  const char* icon;     // its picture
  const char* caption;  // what the item caption shows
  Flag taken;
};

// Items 1..19, in id order.
const std::array<ItemInfo, kItemCount>& items();
const ItemInfo& itemInfo(Item item);  // item must not be Item::None
// Item::None for an id outside 1..19.
Item itemFromId(int id);

// A clue sheet, named by the clue book page that shows it (its clue id).
enum class Clue : int {
  None = 0,
  Sheet1 = 2,  // in the strongbox of the hall
  Sheet2 = 3,  // behind the study's wall hatch
};

constexpr int clueId(Clue clue) {
  return int(clue);
}

struct ClueInfo {
  Clue id;
  Flag taken;          // set by its pickup
  const char* pickup;  // the class of its pickup
};

const ClueInfo& clueInfo(Clue clue);     // clue must not be Clue::None
const std::array<ClueInfo, 2>& clues();  // both sheets, in clue id order

}  // namespace game
