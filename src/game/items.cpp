/*
 * Holds the fixed tables of items and clue sheets and the lookups that read them. Items are found
 * by position, their id less one, and a compile-time check keeps the rows in that order; clue
 * sheets are picked by comparison. The flags name members of MyVar, not values, so the tables
 * themselves never change during play.
 */
#include "game/items.hpp"

namespace game {

namespace {

using V = MyVar;

constexpr std::array<ItemInfo, kItemCount> kItems = {{
    {Item::Axe, "axe", "items/axe", "Axe", &V::axe_taken},
    {Item::Cat1, "cat1", "items/cat1", "Cat figure", &V::cat_taken1},
    {Item::Cat2, "cat2", "items/cat2", "Cat figure", &V::cat_taken2},
    {Item::Newspaper, "newspaper", "items/newspaper", "Newspaper", &V::newspaper_taken},
    {Item::Knife, "knife", "items/knife", "Knife", &V::knife_taken},
    {Item::Brush, "brush", "items/brush", "Brush", &V::brush_taken},
    {Item::Cloth, "cloth", "items/cloth", "Cloth", &V::cloth_taken},
    {Item::Net, "net", "items/net", "Net", &V::net_taken},
    {Item::Spray, "spray", "items/spray", "Spray", &V::spray_taken},
    {Item::Cat3, "cat3", "items/cat3", "Cat figure", &V::cat_taken3},
    {Item::Cat4, "cat4", "items/cat4", "Cat figure", &V::cat_taken4},
    {Item::Switch, "switch", "items/switch", "Switch", &V::switch_taken},
    {Item::Cutter, "cutter", "items/cutter", "Cutter", &V::cutter_taken},
    {Item::Pencil, "pencil", "items/pencil", "Pencil", &V::pencil_taken},
    {Item::Key, "key", "items/key", "Key", &V::key_taken},
    {Item::Hammer, "hammer", "items/hammer", "Hammer", &V::hammer_taken},
    {Item::Can, "can", "items/can", "Can", &V::can_taken},
    {Item::Arrows, "arrows", "items/arrows", "Arrows", &V::arrows_taken},
    {Item::Bow, "bow", "items/bow", "Bow", &V::bow_taken},
}};

// Row N-1 is item N: the table is read by id.
constexpr bool inIdOrder() {
  for (int i = 0; i < kItemCount; ++i)
    if (itemId(kItems[std::size_t(i)].id) != i + 1) return false;
  return true;
}
// Stops the build if a row is out of place. A missing row is caught too: the last entry would be
// zero-filled, and its id 0 is not 19.
static_assert(inIdOrder());

constexpr std::array<ClueInfo, 2> kClues = {{
    {Clue::Sheet1, &V::Clue1_clicked, "ClueSheet1Pickup"},
    {Clue::Sheet2, &V::Clue2_clicked, "ClueSheet2Pickup"},
}};

}  // namespace

const std::array<ItemInfo, kItemCount>& items() {
  return kItems;
}

const ItemInfo& itemInfo(Item item) {
  // Bow, id 19, reads row 18. None would give an index outside the table, hence the precondition
  // in the header.
  return kItems[std::size_t(itemId(item) - 1)];
}

Item itemFromId(int id) {
  // Both 0 and 20 give None, so check the result before passing it to itemInfo.
  return id >= 1 && id <= kItemCount ? Item(id) : Item::None;
}

const std::array<ClueInfo, 2>& clues() {
  return kClues;
}

const ClueInfo& clueInfo(Clue clue) {
  // Clue ids start at 2, so the id is not used as an index; any value other than Sheet1 gets the
  // second row.
  return clue == Clue::Sheet1 ? kClues[0] : kClues[1];
}

}  // namespace game
