/*
 * Models the game as a set of steps over a compact State and searches it for ways to the win. The
 * Model's constructor reads the rows of rooms, hotspots, coins and goods into steps, flag numbers
 * and heaps; load and store then move a State into and out of a registry, where allowed tests a
 * step and make carries it out. Search numbers each settled state it meets, keeps the moves
 * between them, and ranks them by distance to a win once walk has run out of new ones. The const
 * methods of Model work in the scratch registries work_ and made_, so calls on one model must not
 * overlap.
 */
#include "game/rules/rules.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <unordered_set>
#include <utility>

#include "game/puzzles/archery.hpp"
#include "game/puzzles/cat_puzzle.hpp"

namespace game::rules {

namespace {

using archery::kArrowsItem;
using archery::kMount;
using archery::kShots;
using catboard::kFigures;

// One bit per item id: id 3 is bit 3, value 8. The shelf's order is lost, which the rules do not
// need.
uint32_t itemBit(Item item) {
  return 1u << itemId(item);
}
uint8_t sheetBit(Clue sheet) {
  return uint8_t(1u << clueId(sheet));
}

// A hotspot's finished state: the stop frame of its last use.
int lastStop(const Hotspot& h) {
  // 0 when the hotspot has no uses, so it then counts as resting on frame 0.
  return h.uses.empty() ? 0 : h.uses.back().stop;
}

// The first frame from `from` on where a clip played from there stops.
int stopFrom(const Hotspot& h, int from) {
  // 0 means that no stop was found yet. With stops at 5 and 12, a clip played from 6 stops at 12,
  // and one played from 13 finds none and returns 13, so only that frame counts.
  int stop = 0;
  for (const Effect& e : h.effects) {
    if (e.does == Effect::Does::Stop && e.frame >= from && (stop == 0 || e.frame < stop)) stop = e.frame;
  }
  return stop > 0 ? stop : from;
}

// "f1 m4": the room's frame label and the close-up.
std::string spot(const Room* room, int closeUp) {
  if (room == nullptr) return "";
  return closeUp > 0 ? std::string(room->label) + " " + Room::closeUpName(closeUp) : room->label;
}

std::string where(const Room* room, int closeUp) {
  return room == nullptr ? "" : " (" + spot(room, closeUp) + ")";
}

// Where a hotspot outside the rooms is shown.
std::string page(const Hotspot& h) {
  if (h.openedBy != Item::None) return std::string(" (in the ") + itemInfo(h.openedBy).name + ")";
  if (h.onSheet != Clue::None) return " (on clue sheet " + std::to_string(clueId(h.onSheet)) + ")";
  return " (in the clue book)";
}

}  // namespace

std::size_t StateHash::operator()(const State& s) const {
  uint64_t h = s.flags[0] * 0x9E3779B97F4A7C15ull;
  h ^= (s.flags[1] + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2));
  // The small fields are packed side by side: items from bit 0, sheets from 20, heaps from 28,
  // coins from 44, arrows from 56. The casts to unsigned keep a negative number from spreading its
  // sign over the others. Fields that overlap would only cost more collisions, as the tables
  // compare whole states.
  const uint64_t rest = uint64_t(s.items) | uint64_t(s.sheets) << 20 | uint64_t(s.heaps) << 28 |
                        uint64_t(uint16_t(s.coins)) << 44 | uint64_t(uint8_t(s.arrows)) << 56;
  h ^= (rest * 0xBF58476D1CE4E5B9ull + (h << 6) + (h >> 2));
  return std::size_t(h ^ (h >> 31));
}

// `index` is read by kind: a figure for Place, a heap for Collect, a shot for Shoot.
std::string Step::name() const {
  auto item = [](Item i) { return std::string(itemInfo(i).name); };
  switch (kind) {
    case Kind::Take:
      return "take " +
             (reward->item != Item::None ? item(reward->item)
                                         : "clue sheet " + std::to_string(clueId(reward->clue))) +
             (hotspot ? std::string(" from ") + hotspot->instance : "") + where(room, closeUp);
    case Kind::Look:
      if (sheet != Clue::None)
        return "read clue sheet " + std::to_string(clueId(sheet)) + " in the clue book";
      return "look at " + spot(room, closeUp);
    case Kind::Use:
      return (use->needs != Item::None ? "use " + item(use->needs) + " on " : std::string("tap ")) +
             use->area + " of " + hotspot->instance + (room ? where(room, closeUp) : page(*hotspot));
    case Kind::Open:
      return "open the lock" + where(room, closeUp);
    case Kind::Place:
      return "place " + item(kFigures[std::size_t(index)].item) + " on the cat board" + where(room, closeUp);
    case Kind::Arrange:
      return "arrange the cat board" + where(room, closeUp);
    case Kind::Collect:
      return "collect the coins" + where(room, closeUp) +
             (hotspot ? std::string(" of ") + hotspot->instance : "");
    case Kind::Buy:
      return "buy " + item(good->item);
    case Kind::SellBack:
      return "sell back " + item(good->item);
    case Kind::Mount:
      return "mount " + item(kMount.bow) + where(room, 0);
    case Kind::Shoot:
      return std::string("shoot at ") + kShots[std::size_t(index)].target + where(room, 0);
  }
  return "?";
}

// --- the model's tables, read from the rows -----------------------------------------

int Model::bit(Flag f) const {
  // A flag's place in flags_ is its bit number in every State. -1 stands for a flag no row named,
  // and for null, which name never adds.
  for (std::size_t i = 0; i < flags_.size(); ++i)
    if (flags_[i] == f) return int(i);
  return -1;
}

// Null and repeated flags are skipped, so the callers can pass each flag field of a row as it is.
// Flags are only appended: a number once given must not move, or stored states would change their
// meaning.
void Model::name(Flag f) {
  if (f == nullptr || bit(f) >= 0) return;
  if (int(flags_.size()) >= State::kFlagBits) {
    // More flags than bits would write past the State's words, so the game stops here and does not
    // go on with a wrong model.
    std::fprintf(stderr, "trelvane: the rules hold %d flags at most\n", State::kFlagBits);
    std::abort();
  }
  flags_.push_back(f);
}

// Every flag that a step may set has to be named. store would drop an unnamed one, and restore
// could not take it back between two moves.
void Model::nameRow(const Hotspot& h) {
  for (const Use& u : h.uses) name(u.done);
  for (const Effect& e : h.effects) name(e.flag);
  for (const Reward& r : h.rewards) name(r.taken());
  for (const Rest& r : h.rests) name(r.when);
}

void Model::addHotspot(const Hotspot& h, const Room* room, int closeUp) {
  nameRow(h);
  places_.push_back({&h, {room, closeUp}});
  if (h.isCluePage) cluePage_ = &h;
  // A hotspot that is left out still has its flags named and its place kept, but gets no steps.
  if (&h == without_.hotspot) return;
  for (const Use& u : h.uses)
    steps_.push_back({.kind = Kind::Use, .room = room, .closeUp = closeUp, .hotspot = &h, .use = &u});
  for (const Reward& r : h.rewards)
    steps_.push_back({.kind = Kind::Take, .room = room, .closeUp = closeUp, .hotspot = &h, .reward = &r});
  if (h.isCluePage) {
    // One Look step for each sheet the clue page has a flag for: an effect's frame equals the id
    // of the sheet it tells about.
    for (const ClueInfo& c : clues()) {
      bool tells = false;
      for (const Effect& e : h.effects) tells |= e.does == Effect::Does::SetFlag && e.frame == clueId(c.id);
      if (tells) steps_.push_back({.kind = Kind::Look, .hotspot = &h, .sheet = c.id});
    }
  }
}

// The order below fixes both the flag numbers and the step numbers, which hints and search moves
// hold as plain ints. Steps keep pointers into the rows, so the rows must outlive the model.
// `without` takes a hotspot, a lock or the sale back out of the game.
Model::Model(Without without) : without_(without) {
  for (const ItemInfo& i : items()) name(i.taken);
  for (const ClueInfo& c : clues()) name(c.taken);

  for (const Room* room : rooms()) {
    for (const Reward& r : room->pickups) {
      name(r.taken());
      steps_.push_back({.kind = Kind::Take, .room = room, .reward = &r});
    }
    for (const Hotspot& h : room->hotspots) addHotspot(h, room, 0);
    // Close-ups are numbered from 1, as 0 in a step or a place means the room itself.
    for (int n = 1; n <= int(room->closeUps.size()); ++n) {
      const CloseUp& c = room->closeUp(n);
      for (Flag f : c.gate.closedBy) name(f);
      name(c.gate.waitsFor);
      name(c.solved);
      name(c.seen);
      for (const Reward& r : c.rewards) {
        name(r.taken());
        steps_.push_back({.kind = Kind::Take, .room = room, .closeUp = n, .reward = &r});
      }
      if (c.seen) steps_.push_back({.kind = Kind::Look, .room = room, .closeUp = n});
      if (c.lock) {
        for (Flag f : c.lock->clues) name(f);
        name(c.lock->used);
        // Compared by address, so exactly that one lock gets no Open step; its flags are named all
        // the same.
        if (&*c.lock != without_.lock)
          steps_.push_back({.kind = Kind::Open, .room = room, .closeUp = n, .lock = &*c.lock});
      }
      if (c.hotspot) addHotspot(*c.hotspot, room, n);
      if (c.content != nullptr && std::string(c.content) == catboard::kClass) {
        board_ = &c;
        for (const catboard::Figure& f : kFigures) name(f.placed);
        name(catboard::kAllPlaced);
        name(catboard::kArranged);
        // One step per figure, so they can be placed in any order.
        for (int k = 0; k < int(kFigures.size()); ++k)
          steps_.push_back({.kind = Kind::Place, .room = room, .closeUp = n, .index = k});
        steps_.push_back({.kind = Kind::Arrange, .room = room, .closeUp = n});
      }
    }
  }
  for (const Hotspot& h : pageHotspots()) addHotspot(h, nullptr, 0);

  // One heap per row's list of coins, in the order of coinPlaces().
  for (const CoinPlace& p : coinPlaces()) {
    // A new heap starts whenever room, close-up or hotspot changes from the coin before. The coins
    // of one place must therefore stand together in coinPlaces(), or they would make two heaps.
    if (heaps_.empty() || heaps_.back().room != p.room || heaps_.back().closeUp != p.closeUp ||
        heaps_.back().hotspot != p.hotspot)
      heaps_.push_back({p.room, p.closeUp, p.hotspot, {}});
    heaps_.back().coins.push_back(p.coin);
  }
  for (int k = 0; k < int(heaps_.size()); ++k) {
    const Heap& h = heaps_[std::size_t(k)];
    steps_.push_back(
        {.kind = Kind::Collect, .room = h.room, .closeUp = h.closeUp, .hotspot = h.hotspot, .index = k});
  }

  for (const Good& g : goods()) {
    name(g.used);
    steps_.push_back({.kind = Kind::Buy, .good = &g});
    if (!without_.saleBack) steps_.push_back({.kind = Kind::SellBack, .good = &g});
  }

  // The archery clip stands in the gallery.
  name(kMount.needs);
  name(kMount.done);
  steps_.push_back({.kind = Kind::Mount, .room = &gallery()});
  for (int k = 0; k < int(kShots.size()); ++k) {
    name(kShots[std::size_t(k)].hit);
    steps_.push_back({.kind = Kind::Shoot, .room = &gallery(), .index = k});
  }
}

// --- states and the registry ---------------------------------------------------------

void Model::load(const State& s, MyVar& v) const {
  // Flag 70 is bit 6 of word 1. Every named flag is written, the false ones too, so a scratch
  // registry keeps none from the state before.
  for (std::size_t i = 0; i < flags_.size(); ++i) v.*flags_[i] = (s.flags[i / 64] >> (i % 64)) & 1u;
  for (std::size_t k = 0; k < heaps_.size(); ++k) {
    const bool taken = (s.heaps >> k) & 1u;
    for (const Coin* c : heaps_[k].coins) v.coin_taken[std::size_t(c->number)] = taken;
  }
  v.CoinCount = s.coins;
  v.arrowCount = s.arrows;
}

// Only flags travel back. Shelf, sheets, heaps, coins and arrows are kept in the State itself,
// where make changes them directly.
void Model::store(const MyVar& v, State& s) const {
  s.flags = {};
  for (std::size_t i = 0; i < flags_.size(); ++i)
    if (v.*flags_[i]) s.flags[i / 64] |= uint64_t(1) << (i % 64);
}

State Model::start() const {
  MyVar fresh;
  State s;
  store(fresh, s);
  s.coins = int16_t(fresh.CoinCount);
  s.arrows = int8_t(fresh.arrowCount);
  return s;
}

bool Model::has(const State& s, Flag f) const {
  // A flag without a number counts as not set.
  const int i = bit(f);
  return i >= 0 && ((s.flags[std::size_t(i / 64)] >> (i % 64)) & 1u);
}

bool Model::won(const State& s) const {
  return has(s, kShots.back().hit);
}

// Counts coins ever collected, whether or not they have been spent since.
int Model::collected(const State& s) const {
  int n = 0;
  for (std::size_t k = 0; k < heaps_.size(); ++k)
    if ((s.heaps >> k) & 1u) n += int(heaps_[k].coins.size());
  return n;
}

// The game takes coins one at a time, the model by the heap, so a started heap is rounded up to a
// collected one. The State then matches one the search knows.
State Model::fromGame(const MyVar& v, const std::vector<int>& shelf) const {
  State s;
  store(v, s);
  for (int id : shelf) {
    if (itemFromId(id) != Item::None) s.items |= itemBit(itemFromId(id));
  }
  for (const eng::Value& e : v.clueArr) {
    // The array holds general values; an entry that is not an int32_t gives null here and is
    // passed over.
    const int32_t* id = std::get_if<int32_t>(&e.v);
    for (const ClueInfo& c : clues())
      if (id && *id == clueId(c.id)) s.sheets |= sheetBit(c.id);
  }
  int coins = v.CoinCount;
  for (std::size_t k = 0; k < heaps_.size(); ++k) {
    int left = 0;
    for (const Coin* c : heaps_[k].coins) left += c->taken(v) ? 0 : 1;
    // An untouched heap stays to be collected. Of 5 coins with 2 taken, 3 are left: the heap is
    // marked and a CoinCount of 2 becomes 5, just as if the whole heap had been picked up.
    if (left == int(heaps_[k].coins.size())) continue;
    s.heaps |= uint16_t(1u << k);
    coins += left;
  }
  s.coins = int16_t(coins);
  s.arrows = int8_t(v.arrowCount);
  // A use whose animation still plays has yet to set the flags of its later
  // frames (the net's butterflies, the lamp's wall): the state is the one
  // it is bound for, a frame or two on.
  load(s, made_);
  // Replays the effects of each use already done. fire only turns flags on, so repeating one whose
  // animation has ended changes nothing.
  for (const Step& st : steps_) {
    if (st.kind != Kind::Use || !(made_.*st.use->done)) continue;
    fire(*st.hotspot, st.room, 0, 0, made_);
    if (st.use->stop > 0)
      fire(*st.hotspot, st.room, st.use->from > 0 ? st.use->from : st.use->stop, st.use->stop, made_);
  }
  store(made_, s);
  return s;
}

// --- what is shown ---------------------------------------------------------------------

// A close-up answers a tap while its gate is open and it is not waiting.
bool Model::openable(const CloseUp& c, const MyVar& v) const {
  return !c.closed(v) && !c.waits(v);
}

bool Model::shown(const Hotspot& h, const MyVar& v, const State& s) const {
  if (&h == without_.hotspot) return false;
  // Hotspots outside the rooms are decided first, by the sheet or item in hand. One drawn on a
  // sheet also needs the clue page, so leaving that page out hides it as well.
  if (h.onSheet != Clue::None)
    return s.holds(h.onSheet) && cluePage_ != nullptr && cluePage_ != without_.hotspot;
  if (h.openedBy != Item::None) return s.holds(h.openedBy);
  if (h.isCluePage) return s.sheets != 0;
  for (const auto& [spot, at] : places_) {
    if (spot != &h) continue;
    // In a room itself a hotspot is on view without further conditions. A null room reaches this
    // line only for a page hotspot that none of the tests above placed.
    if (at.closeUp == 0) return at.room != nullptr;
    // A lock panel shows its content until it is solved.
    const CloseUp& c = at.room->closeUp(at.closeUp);
    return openable(c, v) && !(c.isLockPanel() && v.*c.solved);
  }
  return false;
}

// At rest on its last use's frame: the finished state that holds its coins.
bool Model::finished(const Hotspot& h, const MyVar& v) const {
  // A hotspot without uses is never finished, so coins tied to one would stay out of reach.
  return !h.uses.empty() && h.restFrame(v) == lastStop(h);
}

bool Model::heapShown(const Heap& heap, const MyVar& v, const State& s) const {
  // The hotspot is asked first, because a heap on one may also have a close-up, which shown
  // already takes into account.
  if (heap.hotspot != nullptr) return shown(*heap.hotspot, v, s) && finished(*heap.hotspot, v);
  if (heap.closeUp == 0) return true;  // in the open
  const CloseUp& c = heap.room->closeUp(heap.closeUp);
  if (c.isLockPanel()) return v.*c.solved;  // on "s2", in the room
  // In a plain panel's content: on the finished puzzle, while it opens.
  return &c == board_ && openable(c, v) && v.*catboard::kArranged;
}

const CloseUp* Model::closeUpOf(const Step& st) const {
  return st.room != nullptr && st.closeUp > 0 ? &st.room->closeUp(st.closeUp) : nullptr;
}

// --- steps --------------------------------------------------------------------------------

bool Model::allowed(const Step& st, const MyVar& v, const State& s) const {
  const CloseUp* c = closeUpOf(st);
  switch (st.kind) {
    case Kind::Take: {
      if (v.*st.reward->taken()) return false;
      if (st.hotspot != nullptr) {
        // A reward with frame 0 lies on the last use's stop frame; any other can be taken only
        // while the hotspot rests on exactly its own frame.
        const int on = st.reward->frame > 0 ? st.reward->frame : lastStop(*st.hotspot);
        return shown(*st.hotspot, v, s) && st.hotspot->restFrame(v) == on;
      }
      if (c != nullptr) return c->isLockPanel() && v.*c->solved;  // on "s2", in the room
      return true;                                                // in the open
    }
    case Kind::Look: {
      if (c != nullptr) return openable(*c, v) && !(v.*c->seen);
      if (!s.holds(st.sheet) || !shown(*st.hotspot, v, s)) return false;
      // The sheet is worth reading only while one of its flags is still unset, so a second reading
      // is no step.
      for (const Effect& e : st.hotspot->effects) {
        if (e.does == Effect::Does::SetFlag && e.frame == clueId(st.sheet) && !(v.*e.flag)) return true;
      }
      return false;
    }
    case Kind::Use: {
      const Use& u = *st.use;
      if (v.*u.done || !shown(*st.hotspot, v, s)) return false;
      if (u.needs != Item::None && !s.holds(u.needs)) return false;
      // A later stage waits for the earlier ones.
      for (const Use& before : st.hotspot->uses) {
        // Stops at the use itself: with three stages, the third asks that the first two are done.
        if (&before == &u) break;
        if (!(v.*before.done)) return false;
      }
      return true;
    }
    case Kind::Open: {
      if (v.*st.lock->used || !openable(*c, v)) return false;
      // The model opens a lock only after all its clues were seen, even if a player could dial the
      // code by luck.
      for (Flag f : st.lock->clues)
        if (!(v.*f)) return false;
      return true;
    }
    case Kind::Place: {
      const catboard::Figure& f = kFigures[std::size_t(st.index)];
      return openable(*c, v) && !(v.*f.placed) && s.holds(f.item);
    }
    case Kind::Arrange:
      return openable(*c, v) && v.*catboard::kAllPlaced && !(v.*catboard::kArranged);
    case Kind::Collect: {
      return !((s.heaps >> st.index) & 1u) && heapShown(heaps_[std::size_t(st.index)], v, s);
    }
    case Kind::Buy:
      // Taken and used are separate flags: a good sold back can be bought again, one that was used
      // cannot.
      return !(v.*st.good->taken()) && !(v.*st.good->used) && s.coins >= st.good->price;
    case Kind::SellBack:
      return v.*st.good->taken() && !(v.*st.good->used) && s.holds(st.good->item);
    case Kind::Mount:
      return s.holds(kMount.bow) && v.*kMount.needs && !(v.*kMount.done);
    case Kind::Shoot: {
      const archery::Shot& shot = kShots[std::size_t(st.index)];
      // The shots form a chain: the first waits for the mounted bow, shot k for the hit of shot k
      // - 1.
      const Flag ready = st.index == 0 ? kMount.done : kShots[std::size_t(st.index - 1)].hit;
      return s.holds(kArrowsItem) && s.arrows >= shot.arrowsLeft && v.*ready && !(v.*shot.hit);
    }
  }
  return false;
}

// The flags a hotspot's frames from..to set, and those of the siblings it
// plays or sends to a frame.
void Model::fire(const Hotspot& h, const Room* room, int from, int to, MyVar& v) const {
  // Both ends of the range count, so from = to fires a single frame.
  if (&h == without_.hotspot) return;
  for (const Effect& e : h.effects) {
    if (e.frame < from || e.frame > to) continue;
    const Hotspot* sibling = room != nullptr && e.target != nullptr ? room->hotspot(e.target) : nullptr;
    switch (e.does) {
      case Effect::Does::SetFlag:
        v.*e.flag = true;
        break;
      case Effect::Does::SiblingToFrame:
        // A sibling sent to a frame fires that frame alone; one that is played fires on up to its
        // next stop. A sibling is found only within a room, so with a null room these two effects
        // do nothing.
        if (sibling) fire(*sibling, room, e.targetFrame, e.targetFrame, v);
        break;
      case Effect::Does::PlaySibling:
        if (sibling) fire(*sibling, room, e.targetFrame, stopFrom(*sibling, e.targetFrame), v);
        break;
      default:
        break;
    }
  }
}

// Does not test whether the step is allowed; callers do. Flags go into v, all else into s, and the
// caller has to store v into s afterwards.
void Model::make(const Step& st, MyVar& v, State& s) const {
  switch (st.kind) {
    case Kind::Take:
      v.*st.reward->taken() = true;
      if (st.reward->item != Item::None) {
        s.items |= itemBit(st.reward->item);
      } else {
        s.sheets |= sheetBit(st.reward->clue);
      }
      break;
    case Kind::Look:
      if (st.sheet != Clue::None) {
        fire(*st.hotspot, nullptr, clueId(st.sheet), clueId(st.sheet), v);
      } else {
        v.*closeUpOf(st)->seen = true;
      }
      break;
    case Kind::Use: {
      const Use& u = *st.use;
      v.*u.done = true;
      if (u.needs != Item::None) s.items &= ~itemBit(u.needs);
      fire(*st.hotspot, st.room, 0, 0, v);  // in the tap
      // With from 3 and stop 9, frames 3 to 9 fire; with from 0, only frame 9 does. Frame 0 has
      // fired just above, as its effects come with the tap and not with the animation.
      if (u.stop > 0) fire(*st.hotspot, st.room, u.from > 0 ? u.from : u.stop, u.stop, v);
      break;
    }
    case Kind::Open:
      v.*st.lock->used = true;
      if (st.lock->clueLeaves != Clue::None) s.sheets &= uint8_t(~sheetBit(st.lock->clueLeaves));
      if (st.lock->itemLeaves != Item::None) s.items &= ~itemBit(st.lock->itemLeaves);
      break;
    case Kind::Place: {
      const catboard::Figure& f = kFigures[std::size_t(st.index)];
      v.*f.placed = true;
      s.items &= ~itemBit(f.item);
      bool all = true;
      // kAllPlaced is worked out here after each figure, so the last one opens Arrange, whichever
      // it is.
      for (const catboard::Figure& g : kFigures) all = all && v.*g.placed;
      if (all) v.*catboard::kAllPlaced = true;
      break;
    }
    case Kind::Arrange:
      v.*catboard::kArranged = true;
      break;
    case Kind::Collect:
      // The coins in the registry are not touched: allowed reads the heap's bit, and the next load
      // writes the coins from it.
      s.heaps |= uint16_t(1u << st.index);
      s.coins = int16_t(s.coins + int(heaps_[std::size_t(st.index)].coins.size()));
      break;
    case Kind::Buy:
      v.*st.good->taken() = true;
      s.coins = int16_t(s.coins - st.good->price);
      s.items |= itemBit(st.good->item);
      if (st.good->arrows) s.arrows = kArrowsBought;
      break;
    case Kind::SellBack:
      // The one place in make where a flag goes back to false. settled relies on this step not
      // being free, or it might never come to rest.
      v.*st.good->taken() = false;
      s.coins = int16_t(s.coins + st.good->price);
      s.items &= ~itemBit(st.good->item);
      if (st.good->arrows) s.arrows = 0;
      break;
    case Kind::Mount:
      v.*kMount.done = true;
      s.items &= ~itemBit(kMount.bow);
      break;
    case Kind::Shoot:
      v.*kShots[std::size_t(st.index)].hit = true;
      s.arrows = int8_t(s.arrows - 1);
      if (s.arrows <= 0) s.items &= ~itemBit(kArrowsItem);  // none left: they leave the shelf
      break;
  }
}

void Model::open(const State& s, std::vector<int>& out) const {
  // Cleared first, so callers can reuse one vector. The steps come out in rising order.
  out.clear();
  load(s, work_);
  for (int k = 0; k < int(steps_.size()); ++k)
    if (allowed(steps_[std::size_t(k)], work_, s)) out.push_back(k);
}

State Model::after(const State& s, int step) const {
  // The result is not settled: looks and coins it opens are still to be made. The step must be
  // allowed in s.
  State t = s;
  load(s, made_);
  make(steps_[std::size_t(step)], made_, t);
  store(made_, t);
  return t;
}

// Puts back into v the flags and coins of s where `changed` differs.
void Model::restore(const State& s, const State& changed, MyVar& v) const {
  for (std::size_t w = 0; w < s.flags.size(); ++w) {
    // Visits only the bits that differ: `diff & (diff - 1)` clears the lowest one, so 1010 in
    // binary gives bits 1 and 3. A move changes few flags, so this is far less work than a full
    // load.
    for (uint64_t diff = s.flags[w] ^ changed.flags[w]; diff != 0; diff &= diff - 1) {
      const std::size_t i = w * 64 + std::size_t(std::countr_zero(diff));
      v.*flags_[i] = (s.flags[w] >> (i % 64)) & 1u;
    }
  }
  for (uint32_t diff = uint32_t(s.heaps ^ changed.heaps); diff != 0; diff &= diff - 1) {
    const std::size_t k = std::size_t(std::countr_zero(diff));
    for (const Coin* c : heaps_[k].coins) v.coin_taken[std::size_t(c->number)] = (s.heaps >> k) & 1u;
  }
}

void Model::expand(const State& s, std::vector<Move>& out) const {
  out.clear();
  // The state is loaded once for all steps. Each allowed step is made in the same registry and
  // then undone by restore, so the next step is again tested against s. Leaving that out would let
  // one move's flags open others.
  load(s, work_);
  for (int k = 0; k < int(steps_.size()); ++k) {
    const Step& st = steps_[std::size_t(k)];
    if (!allowed(st, work_, s)) continue;
    State t = s;
    make(st, work_, t);
    store(work_, t);
    restore(s, t, work_);
    out.push_back({k, t});
  }
}

// Free steps are those settled may make unasked. Finds allows just looks and coins; AllButTheShop
// also allows each step that neither spends money nor uses up a bought item.
bool Model::free(int step, Settle settle) const {
  const Step& st = steps_[std::size_t(step)];
  switch (settle) {
    case Settle::Nothing:
      return false;
    case Settle::Finds:
      return st.kind == Kind::Look || st.kind == Kind::Collect;
    case Settle::AllButTheShop:
      break;
  }
  switch (st.kind) {
    case Kind::Buy:
    case Kind::SellBack:
    case Kind::Mount:
    case Kind::Shoot:
      return false;
    case Kind::Use:
      // A good can be sold back until it is used.
      for (const Good& g : goods())
        if (g.item == st.use->needs) return false;
      return true;
    default:
      return true;
  }
}

State Model::settled(const State& s, Settle settle, std::vector<int>* made) const {
  State t = s;
  if (settle == Settle::Nothing) return t;
  // Passes repeat until one makes no step, since a late step may open one with a lower number.
  // This ends because each free step turns on a flag or a heap bit that no free step turns off.
  for (bool again = true; again;) {
    again = false;
    load(t, made_);
    for (int k = 0; k < int(steps_.size()); ++k) {
      const Step& st = steps_[std::size_t(k)];
      if (!free(k, settle) || !allowed(st, made_, t)) continue;
      make(st, made_, t);
      // Appended, not cleared first, so shortestGame can collect several calls in one list.
      if (made) made->push_back(k);
      again = true;
    }
    store(made_, t);
  }
  return t;
}

// --- the search -----------------------------------------------------------------------------

void Search::grow() {
  // Starts at 1024 and doubles, so the size stays a power of two and `& mask` can stand for the
  // remainder. -1 marks an empty slot. Only the table is built anew; the ids, which are places in
  // states_, stay the same.
  std::vector<int> bigger(std::max<std::size_t>(1024, table_.size() * 2), -1);
  const std::size_t mask = bigger.size() - 1;
  for (std::size_t id = 0; id < states_.size(); ++id) {
    std::size_t at = StateHash{}(states_[id]) & mask;
    while (bigger[at] >= 0) at = (at + 1) & mask;
    bigger[at] = int(id);
  }
  table_ = std::move(bigger);
}

int Search::add(const State& s) {
  // Keeps the table at most half full: 1024 slots take 512 states, and the next one makes it 2048.
  // A probe therefore always meets an empty slot and ends.
  if (2 * (states_.size() + 1) > table_.size()) grow();
  const std::size_t mask = table_.size() - 1;
  std::size_t at = StateHash{}(s)&mask;
  // Probes slot by slot until it finds the same state, whose id is returned, or an empty slot for
  // a new one.
  for (; table_[at] >= 0; at = (at + 1) & mask)
    if (states_[std::size_t(table_[at])] == s) return table_[at];
  table_[at] = int(states_.size());
  states_.push_back(s);
  return table_[at];
}

int Search::find(const State& s) const {
  if (table_.empty()) return -1;
  // Only settled states are in the table, so s is settled the same way before the lookup. -1 means
  // the walk has not met it.
  const State t = model_.settled(s, settle_);
  const std::size_t mask = table_.size() - 1;
  for (std::size_t at = StateHash{}(t)&mask; table_[at] >= 0; at = (at + 1) & mask)
    if (states_[std::size_t(table_[at])] == t) return table_[at];
  return -1;
}

Search::Search(const Model& model, Settle settle) : Search(model, settle, Deferred{}) {
  walk(std::numeric_limits<int>::max());
}

Search::Search(const Model& model, Settle settle, Deferred) : model_(model), settle_(settle) {
  // The start becomes state 0, which shortestGame counts on.
  add(model.settled(model.start(), settle));
}

bool Search::walk(int states) {
  // Returns true only once the ranking is done. Until then the caller has to call again; leading
  // and shortest give empty lists meanwhile.
  if (ready_) return true;
  std::vector<Move> moves;
  int n = 0;
  for (; n < states && walked_ < states_.size(); ++n, ++walked_) {
    // The moves of state i lie in to_ and via_ from first_[i] up to, not including, first_[i + 1].
    // States are walked in the order of their ids, so one offset per state is enough.
    first_.push_back(uint32_t(to_.size()));
    const State s = states_[walked_];  // states_ grows below
    model_.expand(s, moves);
    for (const Move& m : moves) {
      // add may return a state met before, even the one being walked, so moves can form loops. The
      // queue is states_ itself: new ones go at its end.
      to_.push_back(add(model_.settled(m.to, settle_)));
      via_.push_back(uint16_t(m.step));
    }
  }
  if (walked_ < states_.size()) return false;
  // Adds the closing offset that the last state needs. The test on size keeps it single, as a
  // sliced walk comes past here again on its ranking call.
  if (first_.size() == states_.size()) first_.push_back(uint32_t(to_.size()));
  // Ranking takes as long as a slice or two: in slices, it has a call of its own.
  if (n > 0 && states < std::numeric_limits<int>::max()) return false;
  rank();
  ready_ = true;
  return true;
}

// Backwards from every won state, along the moves reversed.
void Search::rank() {
  const Model& model = model_;
  const std::size_t n = states_.size();
  // The arriving moves are grouped by target with a counting sort. For targets 1, 2, 1 among three
  // states the offsets become 0, 0, 2, 3: state 1 owns places 0 and 1, state 2 owns place 2.
  std::vector<uint32_t> firstIn(n + 1, 0);
  for (int j : to_) ++firstIn[std::size_t(j) + 1];
  for (std::size_t i = 0; i < n; ++i) firstIn[i + 1] += firstIn[i];
  std::vector<int> from(to_.size());
  // A copy to count up while filling, since firstIn itself is still needed for the pass below.
  std::vector<uint32_t> fill(firstIn.begin(), firstIn.end() - 1);
  for (std::size_t i = 0; i < n; ++i)
    for (uint32_t m = first_[i]; m < first_[i + 1]; ++m) from[fill[std::size_t(to_[m])]++] = int(i);

  // -1 stays on a state from which no win can be reached.
  toWin_.assign(n, -1);
  std::vector<int> queue;
  for (std::size_t i = 0; i < n; ++i) {
    if (model.won(states_[i])) {
      toWin_[i] = 0;
      queue.push_back(int(i));
    }
  }
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const int j = queue[q];
    for (uint32_t m = firstIn[std::size_t(j)]; m < firstIn[std::size_t(j) + 1]; ++m) {
      const int i = from[m];
      // All won states start the queue at 0, so states are reached in order of distance and the
      // first value set is the smallest. The test also ends loops.
      if (toWin_[std::size_t(i)] < 0) {
        toWin_[std::size_t(i)] = toWin_[std::size_t(j)] + 1;
        queue.push_back(i);
      }
    }
  }
}

// find settles the state after the step, so a step and the free ones it opens land together. -1 if
// the search does not know the result.
int Search::landing(const State& s, int step) const {
  return find(model_.after(s, step));
}

std::vector<int> Search::leading(const State& s) const {
  std::vector<int> open, out;
  if (!ready_) return out;
  model_.open(s, open);
  for (int k : open) {
    const int id = landing(s, k);
    // Asks only whether the win can still be reached, not whether the step comes nearer to it.
    if (id >= 0 && winnable(id)) out.push_back(k);
  }
  return out;
}

std::vector<int> Search::shortest(const State& s) const {
  std::vector<int> open, out;
  if (!ready_) return out;
  model_.open(s, open);
  int best = -1;
  for (int k : open) {
    const int id = landing(s, k);
    if (id < 0 || !winnable(id)) continue;
    if (best < 0 || toWin(id) < best) {
      // A nearer landing drops the steps gathered so far; equals are added. With distances 7, 5,
      // 5, 6 the second and third steps remain.
      best = toWin(id);
      out.clear();
    }
    if (toWin(id) == best) out.push_back(k);
  }
  return out;
}

std::vector<int> Search::shortestGame() const {
  std::vector<int> game;
  // Called for the list alone: it records the free steps made before state 0, which the search
  // does not keep as moves.
  model_.settled(model_.start(), settle_, &game);
  int id = 0;
  while (id >= 0 && toWin(id) > 0) {
    int next = -1;
    for (uint32_t m = first_[std::size_t(id)]; m < first_[std::size_t(id) + 1] && next < 0; ++m) {
      // Takes the first move that brings the win exactly one nearer, so among equally short games
      // the lowest step numbers win.
      if (toWin(to_[m]) != toWin(id) - 1) continue;
      game.push_back(via_[m]);
      // The move kept by the search ends in a settled state; settling once more from the unsettled
      // one brings out the free steps between.
      model_.settled(model_.after(states_[std::size_t(id)], via_[m]), settle_, &game);
      next = to_[m];
    }
    id = next;
  }
  return game;
}

bool winReachable(const Model& model) {
  std::unordered_set<State, StateHash> seen;
  // Settles as much as it can, which leaves far fewer states than the hints' search. It keeps no
  // moves or distances, as the answer is only yes or no.
  std::vector<State> queue{model.settled(model.start(), Settle::AllButTheShop)};
  seen.insert(queue.front());
  std::vector<Move> moves;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (model.won(queue[i])) return true;
    model.expand(queue[i], moves);
    for (const Move& m : moves) {
      const State t = model.settled(m.to, Settle::AllButTheShop);
      // Marked as seen when queued, not when visited, so no state is queued twice. push_back may
      // move the queue, so the state in hand is not read again after this.
      if (seen.insert(t).second) queue.push_back(t);
    }
  }
  return false;
}

}  // namespace game::rules
