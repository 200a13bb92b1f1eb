// The inventory: the order list of held items (newest first), the ten slots
// and the item clips on the strip, the selected item with its indicator and
// caption, an item's way in (a take or a delivery, with its trail and
// pop-in) and its ways out (used up, given up, sold back, the last arrow).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/clip.hpp"
#include "engine/clip_library.hpp"
#include "engine/scheduler.hpp"
#include "game/shell/root_part.hpp"

namespace game {

class Inventory : RootPart {
 public:
  explicit Inventory(Ads& root) : RootPart(root) {}

  std::vector<int32_t> array;           // the order list: the item at index K sits in slot K
  int32_t total = 19;                   // item ids run from 1 to total
  eng::Glow blow;                       // the glow a newly taken item gets
  std::weak_ptr<eng::Clip> anothermov;  // the item clip pressed last

  // The new-game values.
  void reset();

  // --- the strip ---
  eng::Clip* content();         // the strip that holds the item and slot clips
  eng::Clip* itemClip(int id);  // md<id>
  eng::Clip* slotClip(int k);   // nn<k>
  eng::Vec2 slotPosition(int k);
  static int itemIdOf(const eng::Clip& item);  // N of "md<N>"
  void funloop();                              // lines the held items up in their slots

  // --- selection ---
  void inventrys();  // makes every item clip selectable
  void pannalscontentclicks(eng::Clip& item);
  void prev();  // clears the selection
  void itemsToFrame1();
  void slotsToFrame1();

  // --- ways in ---
  void subtakeInv(int oId);                      // a take: saved at once, sparkle trail from called1
  void butStartFun1(int id, eng::Vec2 pointer);  // a delivery: flies in from where it was bought

  // --- ways out ---
  void coomonremo();            // the selected item is used up
  void PanelSpliceFun(int id);  // given up or sold back
  void newspaper_used();
  void StextFun();  // the arrows' count, and the arrows leave with the last one
  // The end of a game: the items no longer answer a press.
  void disarm();

 private:
  void popIn(eng::Clip& item);
  void zoomfun1(std::weak_ptr<eng::Clip> item);

  eng::TimerId takeTrail = 0;
  eng::TimerId deliveryTrail = 0;
};

// The strip's scroll arrows.
void defineInventory(eng::ClipLibrary& lib);

}  // namespace game
