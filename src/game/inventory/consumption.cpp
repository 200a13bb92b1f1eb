// Items leaving the strip (used up, given up, sold back, the last arrow shot),
// and the disarming at the end of a game.
#include <algorithm>
#include <string>

#include "engine/stage.hpp"
#include "game/inventory/inventory.hpp"
#include "game/items.hpp"
#include "game/shell/ads.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {

constexpr int kArrows = itemId(Item::Arrows);
constexpr int kNewspaper = itemId(Item::Newspaper);
constexpr float kUsedUpY = 500;      // parked below the strip
constexpr float kSoldBackX = -1500;  // parked left of the strip

// Removes the first match only and does nothing when the id is not in the list.
void removeId(std::vector<int32_t>& list, int id) {
  auto at = std::find(list.begin(), list.end(), id);
  if (at != list.end()) list.erase(at);
}

}  // namespace

// Acts on the clip pressed last. If that clip is gone, the indicator and caption are still
// cleared.
void Inventory::coomonremo() {
  root_.playSound("Button");
  std::shared_ptr<eng::Clip> item = anothermov.lock();
  kid("called3").gotoAndStop("empty");
  kid("ntxt").gotoAndStop("end");
  if (item) {
    item->gotoAndStop(1);
    // The id must leave the list before funloop runs, or funloop would set the parked clip back in
    // a slot. With {7, 4, 9}, using 4 leaves {7, 9} and 9 moves from slot 2 to slot 1.
    removeId(array, itemIdOf(*item));
    item->y = kUsedUpY;
  }
  funloop();
  slotsToFrame1();
}

// Works by id, so the item need not be the selected one.
void Inventory::PanelSpliceFun(int id) {
  if (eng::Clip* item = itemClip(id)) item->x = kSoldBackX;
  removeId(array, id);
  funloop();
  slotsToFrame1();
  kid("ntxt").gotoAndStop("end");
  kid("called3").gotoAndStop("empty");
}

void Inventory::newspaper_used() {
  if (eng::Clip* item = itemClip(kNewspaper)) item->y = kUsedUpY;
  removeId(array, kNewspaper);
  prev();
  funloop();
}

// Runs after each item press and each pop-in, so it has to cope with arrows that are not held:
// removing them again changes nothing.
void Inventory::StextFun() {
  eng::Clip* arrows = itemClip(kArrows);
  if (myVar.arrowCount <= 0) {
    if (arrows) arrows->y = kUsedUpY;
    removeId(array, kArrows);
    funloop();
  }
  if (arrows == nullptr) return;
  if (eng::Clip* count = arrows->child("gtxt")) {
    count->visible = true;
    const double n = myVar.arrowCount;
    // A whole count is printed as an integer, because to_string on a double would show 3 as
    // 3.000000.
    count->text = n == double(int64_t(n)) ? std::to_string(int64_t(n)) : std::to_string(n);
  }
}

void Inventory::disarm() {
  kid("called3").x = 980;
  for (int n = 1; n <= total; ++n) {
    if (eng::Clip* item = itemClip(n)) {
      item->handCursor = false;
      // The name must match the one inventrys() registers the listener under.
      item->off(eng::Pointer::Press, "pannalscontentclicks");
    }
  }
}

}  // namespace game
