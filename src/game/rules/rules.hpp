// The rules of progress, read at run time from the game's own tables: the
// rooms' rows (close-ups and their gates, locks, hotspots, pickups, coins),
// the items and clue sheets, the cat board, the shop's goods and the
// archery. Nothing here repeats a fact of those tables; where the rules
// need a fact, it belongs in a row.
//
// A state is what matters on the way to the final page: the registry flags
// that the rows name, the items on the shelf, the sheets in the clue book,
// the coins in hand and the arrows left. A step is one thing a player can
// do from it. The four rooms are always an arrow away, so where the player
// stands is no part of a state.
//
// Coins that lie together (one row's list) are collected in one step: they
// are shown together, and a coin only ever adds to the count, so a heap
// taken in part leads nowhere that the whole heap does not.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "game/items.hpp"
#include "game/rooms/room_kit.hpp"
#include "game/shop/shop.hpp"
#include "game/state/my_var.hpp"

namespace game::rules {

struct State {
  static constexpr int kFlagBits = 128;
  std::array<uint64_t, kFlagBits / 64> flags{};  // bit i: the model's flag i
  uint32_t items = 0;                            // bit N: item N on the shelf
  uint8_t sheets = 0;                            // bit N: the clue sheet of clue id N in the book
  uint16_t heaps = 0;                            // bit N: the model's coin heap N collected
  int16_t coins = 0;                             // CoinCount
  int8_t arrows = 0;                             // arrowCount

  bool holds(Item item) const { return (items >> itemId(item)) & 1u; }
  bool holds(Clue sheet) const { return (sheets >> clueId(sheet)) & 1u; }
  int held() const { return std::popcount(items); }
  friend bool operator==(const State&, const State&) = default;
};

struct StateHash {
  std::size_t operator()(const State& s) const;
};

enum class Kind : uint8_t {
  Take,      // an item or clue pickup whose holder is shown
  Look,      // a clue close-up opened, or a sheet read in the clue book
  Use,       // a hotspot's tap area tapped with its item (or with anything)
  Open,      // a dial lock opened, its clues seen
  Place,     // a cat figure set on its plinth
  Arrange,   // the cat board's tiles put in order
  Collect,   // a heap of coins
  Buy,       // a good of the shop
  SellBack,  // a good bought and not used, selected on the shelf
  Mount,     // the bow, in the gallery
  Shoot,     // at a target
};

// Coins that lie together: a room's coins in the open, or those of one
// finished state (a hotspot's, a lock panel's, a puzzle's).
struct Heap {
  const Room* room;
  int closeUp = 0;                   // m<closeUp>, or 0
  const Hotspot* hotspot = nullptr;  // whose finished state holds them
  std::vector<const Coin*> coins;
};

struct Step {
  Kind kind;
  const Room* room = nullptr;        // the room it is done in; none in the clue book, a view or the shop
  int closeUp = 0;                   // m<closeUp> of that room, or 0
  const Hotspot* hotspot = nullptr;  // Use; Take and Look on a hotspot
  const Use* use = nullptr;          // Use
  const Reward* reward = nullptr;    // Take
  const Lock* lock = nullptr;        // Open
  const Good* good = nullptr;        // Buy, SellBack
  Clue sheet = Clue::None;           // Look: the sheet read in the clue book
  int index = -1;                    // Collect: the heap; Place: the figure; Shoot: the shot

  // For people and for test messages: "open the lock of f1 m4".
  std::string name() const;
};

// What a model leaves out, to learn whether the win needs it.
struct Without {
  const Lock* lock = nullptr;        // it never opens
  const Hotspot* hotspot = nullptr;  // it is never shown: no taps, no pickups, no clues, no coins
  bool saleBack = false;             // the shop takes nothing back
};

// A step made, and the state it leads to.
struct Move {
  int step;
  State to;
};

class Model {
 public:
  explicit Model(Without without = {});

  const std::vector<Step>& steps() const { return steps_; }
  const std::vector<Heap>& heaps() const { return heaps_; }
  const std::vector<Flag>& flags() const { return flags_; }

  State start() const;                                        // a new game
  void open(const State& s, std::vector<int>& out) const;     // the steps that can be made from s
  State after(const State& s, int step) const;                // s with the step made
  void expand(const State& s, std::vector<Move>& out) const;  // every step open from s, made
  bool won(const State& s) const;                             // the second target hit
  bool has(const State& s, Flag f) const;                     // false for a flag no row names
  int collected(const State& s) const;                        // coins collected so far

  // How much a walk makes at once. A free step (a clue seen, coins in
  // hand) only adds: once open it stays open until made, it closes no other
  // step and it leads to the same state before or after any other. So
  // making every free step at once loses no way to the win, nor any item
  // held or coin that could be in hand: a walk over such settled states
  // sees every outcome that matters. For the win alone, every step outside
  // the shop and its goods' uses is free as well. (The rules test checks
  // these properties wherever a free step is open.)
  enum class Settle { Nothing, Finds, AllButTheShop };
  bool free(int step, Settle settle) const;
  // s with every free step made; `made` gets them, in order.
  State settled(const State& s, Settle settle, std::vector<int>* made = nullptr) const;

  // The game as it stands (its registry and its shelf, newest first) as a
  // state of the model. A heap taken in part counts as taken, the rest of
  // its coins in hand: they lie in view until taken, and a settled state
  // has them anyway.
  State fromGame(const MyVar& v, const std::vector<int>& shelf) const;

 private:
  struct Where {
    const Room* room = nullptr;
    int closeUp = 0;
  };

  int bit(Flag f) const;
  void name(Flag f);
  void nameRow(const Hotspot& h);
  void addHotspot(const Hotspot& h, const Room* room, int closeUp);
  void load(const State& s, MyVar& v) const;
  void store(const MyVar& v, State& s) const;
  void restore(const State& s, const State& changed, MyVar& v) const;

  bool openable(const CloseUp& c, const MyVar& v) const;
  bool shown(const Hotspot& h, const MyVar& v, const State& s) const;
  bool finished(const Hotspot& h, const MyVar& v) const;
  bool heapShown(const Heap& heap, const MyVar& v, const State& s) const;
  bool allowed(const Step& st, const MyVar& v, const State& s) const;
  void make(const Step& st, MyVar& v, State& s) const;
  void fire(const Hotspot& h, const Room* room, int from, int to, MyVar& v) const;
  const CloseUp* closeUpOf(const Step& st) const;

  Without without_;
  std::vector<Flag> flags_;
  std::vector<Step> steps_;
  std::vector<Heap> heaps_;
  std::vector<std::pair<const Hotspot*, Where>> places_;  // where every hotspot stands
  const Hotspot* cluePage_ = nullptr;
  const CloseUp* board_ = nullptr;  // the close-up whose content is the cat board
  // Scratch registries, since the rows read a registry: one for expanding a
  // state, one for a single step (one thread).
  mutable MyVar work_;
  mutable MyVar made_;
};

using Settle = Model::Settle;

// Every state a player can reach from a new game, settled as asked, the
// moves between them, and how far each is from the win. Settled on its
// finds, the whole game is some 186 thousand states; walked step by step,
// some 5.4 million.
class Search {
 public:
  explicit Search(const Model& model, Settle settle = Settle::Finds);
  // Only the new game: walk() takes the rest a slice at a time, so that a
  // game can search between its frames.
  struct Deferred {};
  Search(const Model& model, Settle settle, Deferred);
  // Walks on by up to `states` more states, then ranks every state by its
  // distance to the win once all are walked. True once the search is whole;
  // nothing below answers before that.
  bool walk(int states);
  bool ready() const { return ready_; }

  const Model& model() const { return model_; }
  int size() const { return int(states_.size()); }
  long moves() const { return long(to_.size()); }
  const State& state(int id) const { return states_[std::size_t(id)]; }
  // The id of s (settled first, when the search settles); -1: not reachable
  // from a new game.
  int find(const State& s) const;

  bool winnable(int id) const { return toWin_[std::size_t(id)] >= 0; }
  int toWin(int id) const { return toWin_[std::size_t(id)]; }  // moves on a shortest way; -1: none

  // From any state a player can reach (settled or not): the steps after
  // which the win can still be reached, and those on a shortest way to it.
  std::vector<int> leading(const State& s) const;
  std::vector<int> shortest(const State& s) const;
  // A shortest game from a new game to the win, the steps of each move.
  std::vector<int> shortestGame() const;

 private:
  int add(const State& s);
  int landing(const State& s, int step) const;  // the id a step from s leads to, or -1
  void grow();
  void rank();

  const Model& model_;
  Settle settle_;
  std::vector<State> states_;
  std::vector<int> table_;       // open addressing: ids into states_, -1 empty
  std::vector<uint32_t> first_;  // the moves of state i: first_[i] .. first_[i + 1]
  std::vector<int> to_;
  std::vector<uint16_t> via_;
  std::vector<int> toWin_;
  std::size_t walked_ = 0;  // states whose moves are known
  bool ready_ = false;
};

// Whether a model lets the win be reached from a new game: a walk settled
// on all but the shop, which stops at the first win.
bool winReachable(const Model& model);

}  // namespace game::rules
