/*
 * Turns a step of the rules model into words a player can follow, and picks which step to name.
 * hintFor reads the registry and the shelf into a State, asks the Search which open steps still
 * lead to a win, and hands its choice to phrase, which builds the three levels from the step's
 * room, close-up, hotspot, lock or good. One Model and one Search, kept as function statics, serve
 * these hints, and the search must have been walked to its end before hintFor can use its
 * distances.
 */
#include "game/rules/hints.hpp"

#include <algorithm>
#include <cctype>

#include "game/puzzles/archery.hpp"
#include "game/puzzles/lock_answers.hpp"
#include "game/shop/shop.hpp"

namespace game::rules {

namespace {

using archery::kMount;
using archery::kShots;

// An item as the shelf's caption names it, in running text: "the cat figure".
std::string item(Item i) {
  std::string name = itemInfo(i).caption;
  // The cast matters: tolower takes only values of unsigned char or EOF, so a plain negative char
  // would be undefined behaviour.
  if (!name.empty()) name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
  return "the " + name;
}

// How running text goes on about an item: "it", or "them" for the arrows.
const char* it(Item i) {
  return i == archery::kArrowsItem ? "them" : "it";
}

// Whatever is not Sheet1 reads as the second sheet, Clue::None too, so callers test for None
// first.
std::string sheetName(Clue c) {
  return c == Clue::Sheet1 ? "the first clue sheet" : "the second clue sheet";
}

// What the step is done on, as the player sees it: "the flour sack".
std::string object(const Step& st) {
  // A close-up names the place even when the step also has a hotspot in it. Without a close-up or
  // a named hotspot the result is empty, and callers word their sentence without a place.
  if (st.room != nullptr && st.closeUp > 0) return std::string("the ") + st.room->closeUp(st.closeUp).name;
  if (st.hotspot != nullptr && *st.hotspot->name != '\0') return std::string("the ") + st.hotspot->name;
  return "";
}

// The dial lock a clue flag opens, and where it stands.
struct LockPlace {
  // All three stay null when no lock lists the clue; callers test `lock` before they use the
  // others.
  const Lock* lock = nullptr;
  const Room* room = nullptr;
  const CloseUp* closeUp = nullptr;
};

// Goes through the close-ups of every room and returns the first lock whose clue list holds the
// flag. The pointers lead into the rooms' own data, so nothing here is owned.
LockPlace lockOfClue(Flag clue) {
  for (const Room* r : rooms()) {
    for (const CloseUp& c : r->closeUps) {
      if (!c.lock) continue;
      if (std::find(c.lock->clues.begin(), c.lock->clues.end(), clue) != c.lock->clues.end())
        return {&*c.lock, r, &c};
    }
  }
  return {};
}

// "the carved chest in the gallery"
std::string lockName(const LockPlace& p) {
  // Needs a place that was found: it follows closeUp and room without a test.
  return std::string("the ") + p.closeUp->name + " in the " + p.room->name;
}

// The clue flag a Look step sets.
Flag clueOf(const Step& st) {
  // Works for Look steps only. A look at a close-up has its flag in the close-up's `seen`; a sheet
  // has it in the clue page's effect whose frame equals the sheet's id.
  if (st.sheet == Clue::None) return st.room->closeUp(st.closeUp).seen;
  for (const Effect& e : st.hotspot->effects)
    if (e.does == Effect::Does::SetFlag && e.frame == clueId(st.sheet)) return e.flag;
  return nullptr;
}

// A lock with no entry among the answers gives an empty string, not a failure.
std::string answerOf(const Lock& lock) {
  const LockAnswer* a = lockAnswer(lock);
  return a != nullptr ? a->answer : "";
}

// Level 1: where to look.
std::string where(const Step& st) {
  // Shop and archery steps are settled by their kind, as they carry no close-up or hotspot to
  // name. The other kinds are told by where they are: first a room, then an item on the shelf,
  // then the clue book.
  switch (st.kind) {
    case Kind::Buy:
    case Kind::SellBack:
      return "Look in the shop: the button with the striped awning, at the top.";
    case Kind::Mount:
      return std::string("Look in the gallery, at the ") + kMount.name + ".";
    case Kind::Shoot:
      return std::string("Look in the gallery, at the ") + kShots[std::size_t(st.index)].name + ".";
    default:
      break;
  }
  if (st.room != nullptr) {
    const std::string room = std::string("Look in the ") + st.room->name;
    const std::string at = object(st);
    if (!at.empty()) return room + ", at " + at + ".";
    if (st.kind == Kind::Collect) return room + ": coins lie there in the open.";
    return room + ": something there lies in the open.";
  }
  // Outside the rooms: the clue book and the shelf.
  if (st.hotspot != nullptr && st.hotspot->openedBy != Item::None)
    return "Look at your shelf, at " + item(st.hotspot->openedBy) + ".";
  // Asked before onSheet, because a step that reads a sheet stands on the clue page itself, while
  // onSheet is for a hotspot drawn on one of the sheets.
  if (st.sheet != Clue::None) return "Look in the clue book, at the top right.";
  if (st.hotspot != nullptr && st.hotspot->onSheet != Clue::None)
    return "Look in the clue book, at " + sheetName(st.hotspot->onSheet) + ".";
  return "Look in the clue book, at the top right.";
}

// With a null registry each coin counts as left, which gives the size of the whole heap.
int coinsLeft(const Model& m, int heap, const MyVar* v) {
  int left = 0;
  for (const Coin* c : m.heaps()[std::size_t(heap)].coins) left += v == nullptr || !c->taken(*v) ? 1 : 0;
  return left;
}

std::string coins(int n) {
  return n == 1 ? "1 coin" : std::to_string(n) + " coins";
}

std::string everyCoin() {
  return "Tap each coin: it flies to the counter. Keep every one: the hammer, the arrows and the bow in the "
         "shop "
         "cost all " +
         std::to_string(MyVar::kCoins) + " together.";
}

}  // namespace

// Both statics are built on the first call, the model before the search that takes it. Deferred
// leaves the search with its start state only, so this call does not pay for the walk.
Search& hintSearch() {
  static const Model model;
  static Search search(model, Settle::Finds, Search::Deferred{});
  return search;
}

// The largest int as limit means "not in slices": walk then also ranks the states within this one
// call. Once the search is ready, walk returns at once, so repeated calls are cheap.
const Search& hintSearchReady() {
  Search& s = hintSearch();
  s.walk(std::numeric_limits<int>::max());
  return s;
}

// `step` must be a valid index into the model's steps; the fields read below depend on the step's
// kind, as the Model's constructor filled them. Level 1 comes from where, and each case fills the
// other two.
std::array<std::string, 3> phrase(const Model& m, int step, const State& s) {
  const Step& st = m.steps()[std::size_t(step)];
  const std::string at = object(st);
  std::array<std::string, 3> out{where(st), "", ""};
  switch (st.kind) {
    case Kind::Take:
      if (st.reward->item != Item::None) {
        const std::string what = item(st.reward->item);
        out[1] = "Take " + what + (at.empty() ? "." : " from " + at + ".");
        out[2] = "Tap " + what + (at.empty() ? "" : " that lies in " + at) + ": it flies onto your shelf.";
      } else {
        out[1] = "Pick up the clue sheet" + (at.empty() ? "" : " in " + at) + ".";
        out[2] = "Tap the clue sheet: it flies into your clue book, at the top right.";
      }
      break;
    case Kind::Look: {
      // One clue flag is traced to the lock that lists it, so the hint can name the chest or door
      // it serves and, at level 3, its code. A clue that no lock lists gets the general wording.
      const LockPlace lock = lockOfClue(clueOf(st));
      const std::string forWhat = lock.lock != nullptr ? " It is the clue for " + lockName(lock) + "." : "";
      out[1] = st.sheet != Clue::None ? "Open the clue book and read " + sheetName(st.sheet) + "." + forWhat
                                      : "Tap " + at + " to look closer, and study what you see." + forWhat;
      out[2] = lock.lock != nullptr ? "For " + lockName(lock) + ", dial " + answerOf(*lock.lock)
                                    : "Read it closely: it tells a code.";
      break;
    }
    case Kind::Use: {
      const Item needs = st.use->needs;
      const std::string target = at.empty() ? "it" : at;
      // A use without an item still may sit on something the player must open from the shelf
      // first, hence the two wordings.
      if (needs == Item::None) {
        out[1] = "Tap " + target + ": no item is needed.";
        out[2] =
            st.hotspot->openedBy != Item::None
                ? "Tap " + item(st.hotspot->openedBy) + " on your shelf: it opens. Then tap " + target + "."
                : "Just tap " + target + ", with or without an item held.";
        break;
      }
      out[1] = "Use " + item(needs) + " on " + target + ".";
      std::string first;
      if (st.room != nullptr && st.closeUp > 0) first = "Open " + at + ". ";
      // Replaces the close-up's opening words rather than adding to them: a hotspot on a sheet is
      // reached through the clue book.
      if (st.hotspot->onSheet != Clue::None)
        first = "Open the clue book at " + sheetName(st.hotspot->onSheet) + ". ";
      out[2] =
          first + "Tap " + item(needs) + " on your shelf to hold " + it(needs) + ", then tap " + target + ".";
      break;
    }
    case Kind::Open: {
      const LockAnswer* a = lockAnswer(*st.lock);
      out[1] = "Its dials want a code. The clue is " +
               std::string(a != nullptr ? a->clue : "somewhere in the house.");
      out[2] = std::string("Dial ") + (a != nullptr ? a->answer : "") +
               " Taps on each dial from where it starts: " + dialTaps(*st.lock) + ".";
      break;
    }
    case Kind::Place:
      out[1] = "Put the cat figures on it: use each one on the board.";
      out[2] =
          "Tap a cat figure on your shelf to hold it, then tap the cat board: each figure goes to its own "
          "plinth, in any order.";
      break;
    case Kind::Arrange:
      out[1] = "Swap the tiles of the board into one picture.";
      out[2] =
          "Tap a tile, then one next to it, and the two swap. The picture runs from the moonlit wall with "
          "the "
          "black cat at the left, then the orange cat and the grey cat, to the white cat at the right in the "
          "sunset.";
      break;
    case Kind::Collect: {
      // Counts the whole heap. For a heap taken in part, hintFor writes level 2 anew with the
      // number still lying there.
      const int n = coinsLeft(m, st.index, nullptr);
      out[1] = n == 1 ? "Collect the coin there." : "Collect the " + coins(n) + " there.";
      out[2] = everyCoin();
      break;
    }
    case Kind::Buy:
      out[1] = "Buy " + item(st.good->item) + " for " + coins(st.good->price) + ".";
      // The purse shown is the State's. fromGame adds the uncollected coins of a started heap to
      // it, but hintFor deals with such heaps before it gets to a Buy step, so there the number
      // matches the registry.
      out[2] = "Tap the striped awning at the top to open the shop, turn its pages to " +
               item(st.good->item) + " and tap Buy. You have " + coins(s.coins) + ".";
      break;
    case Kind::SellBack: {
      const Item good = st.good->item;
      out[1] = "Sell " + item(good) + " back: you need the " + coins(st.good->price) +
               " for something else first.";
      out[2] = "Tap " + item(good) + " on your shelf to hold " + it(good) +
               ", open the shop and tap Sell back on its entry: all " + coins(st.good->price) + " come back.";
      break;
    }
    case Kind::Mount:
      out[1] = "Hang " + item(kMount.bow) + " on the bracket.";
      out[2] =
          "Tap " + item(kMount.bow) + " on your shelf to hold it, then tap the bracket under the painting.";
      break;
    case Kind::Shoot: {
      const std::string target = std::string("the ") + kShots[std::size_t(st.index)].name;
      const Item arrows = archery::kArrowsItem;
      out[1] = "Shoot " + item(arrows) + " at " + target + ".";
      out[2] = "Tap " + item(arrows) + " on your shelf to hold " + it(arrows) + ", then tap " + target + ".";
      break;
    }
  }
  return out;
}

Hint hintFor(const Search& search, const MyVar& v, const std::vector<int>& shelf, const Room* here) {
  const Model& m = search.model();
  // Coins left of a heap taken in part: the model counts them in hand.
  for (int k = 0; k < int(m.heaps().size()); ++k) {
    // Of 4 coins with 1 taken, left is 3 and all is 4, so the heap is named here. With left 0 or 4
    // it is skipped: it is done, or still an ordinary Collect step.
    const int left = coinsLeft(m, k, &v), all = int(m.heaps()[std::size_t(k)].coins.size());
    if (left == 0 || left == all) continue;
    for (int step = 0; step < int(m.steps().size()); ++step) {
      const Step& st = m.steps()[std::size_t(step)];
      if (st.kind != Kind::Collect || st.index != k) continue;
      // Only `heap` is set and `step` stays -1, since for the model this heap is already collected
      // and no open step stands for it.
      Hint h{.heap = k, .levels = phrase(m, step, m.fromGame(v, shelf))};
      h.levels[1] = "Collect the rest of the coins there: " + coins(left) +
                    (left == 1 ? " still lies" : " still lie") + " there.";
      return h;
    }
  }

  const State s = m.fromGame(v, shelf);
  std::vector<int> candidates;
  // leading gives each open step that keeps the win possible, near or far; the filter keeps only
  // looks and coins. The search makes those by itself when it settles a state, so they bring no
  // shorter distance and shortest would not favour them.
  for (int k : search.leading(s))
    if (m.free(k, Settle::Finds)) candidates.push_back(k);
  if (candidates.empty()) candidates = search.shortest(s);
  if (candidates.empty()) {
    // Not a state that play reaches (a hand-edited game): any open step.
    std::vector<int> open;
    m.open(s, open);
    // Selling back is left out because, with no known way to the win, it would only undo a
    // purchase.
    for (int k : open)
      if (m.steps()[std::size_t(k)].kind != Kind::SellBack) candidates.push_back(k);
  }
  if (candidates.empty()) {
    return {.levels = {"Look around every room once more.",
                       "Something may have changed since you last looked.",
                       "Open every close-up again and try each item on your shelf."}};
  }
  // Candidates come in the order of the model's steps, so the first is the default and the result
  // does not change from call to call.
  int pick = candidates.front();
  for (int k : candidates) {
    // Steps of the shop and the clue book have a null room. Without the test of `here`, a player
    // outside the rooms would match them as if they stood in the same place.
    if (m.steps()[std::size_t(k)].room == here && here != nullptr) {
      pick = k;
      break;
    }
  }
  return {.step = pick, .levels = phrase(m, pick, s)};
}

}  // namespace game::rules
