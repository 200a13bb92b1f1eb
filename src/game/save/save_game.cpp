// The saved game: the record, its writes, and a loader that never lets a
// damaged or hand-edited store crash the game or leave it unwinnable.
#include "game/save/save_game.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <type_traits>

#include "game/items.hpp"
#include "game/shell/ads.hpp"
#include "game/shop/shop.hpp"

namespace game {

namespace {

using eng::Value;
using eng::ValueList;
using V = MyVar;

constexpr int kFirstRoom = 4;
constexpr int kLastRoom = 7;
constexpr int kCloseUps = 6;
// Seconds played that the score (7 a second) can still count on from.
constexpr int32_t kMostSeconds = std::numeric_limits<int32_t>::max() / 7 - 24 * 3600;

// What uses an item up: while it is unset, a taken item is held (the arrows
// go on while one is left to shoot).
struct Spent {
  Item item;
  Flag used;
};
constexpr Spent kSpent[] = {
    {Item::Axe, &V::axe_hit},          {Item::Cat1, &V::cat_hit1},     {Item::Cat2, &V::cat_hit2},
    {Item::Newspaper, &V::order_used}, {Item::Knife, &V::knife_hit},   {Item::Brush, &V::brush_hit},
    {Item::Cloth, &V::cloth_hit},      {Item::Net, &V::net_hit},       {Item::Spray, &V::spray_hit},
    {Item::Cat3, &V::cat_hit3},        {Item::Cat4, &V::cat_hit4},     {Item::Switch, &V::switch_hitted},
    {Item::Cutter, &V::cutter_hit},    {Item::Pencil, &V::pencil_hit}, {Item::Key, &V::key_hit},
    {Item::Hammer, &V::hammer_hit},    {Item::Can, &V::can_hit},       {Item::Arrows, &V::arrow2_hit},
    {Item::Bow, &V::bow_hit},
};

// A clue sheet is in the book from its pickup until the lock it opens is open.
struct SheetHeld {
  Clue clue;
  Flag picked, leaves;
};
constexpr SheetHeld kSheets[] = {{Clue::Sheet1, &V::Clue1_clicked, &V::Clue1_used},
                                 {Clue::Sheet2, &V::Clue2_clicked, &V::angles_used}};

template <typename T>
const T* as(const std::optional<Value>& v) {
  return v ? std::get_if<T>(&v->v) : nullptr;
}

ValueList orderList(const std::vector<int32_t>& array) {
  ValueList order;
  order.reserve(array.size());
  for (int32_t id : array) order.emplace_back(id);
  return order;
}

// The clock's text half: one to three figures.
bool clockHalf(const std::string& s) {
  return !s.empty() && s.size() <= 3 &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

void SaveGame::warn(const std::string& line) {
  root_.platform().log.warn("save: " + line);
}

// --- writing -----------------------------------------------------------------

void SaveGame::writeRecord() {
  eng::KeyValueStore& so = root_.store();
  so.set("array", Value(orderList(root_.array)));
  so.set("min", Value(root_.min));
  so.set("sec", Value(root_.sec));
  so.set("timerunss", Value(root_.timerunss));
  so.set("score", Value(root_.score));
  so.set("gameStatus", Value(root_.gameStatus));
  for (const MyVar::Field& f : myVar.fields()) {
    if (!f.saved) continue;
    std::visit([&](auto* p) { so.set(f.name, Value(*p)); }, f.ptr);
  }
}

void SaveGame::saveFun() {
  if (!root_.once) return;
  writeRecord();
  if (!root_.store().flush()) warn("the game could not be written to the disk; playing on");
}

void SaveGame::writeTake() {
  root_.store().set("array", Value(orderList(root_.array)));
  saveFun();
}

void SaveGame::writeRoom(int frame) {
  root_.store().set("lastFrame", Value(int32_t(frame)));
}

void SaveGame::clear() {
  root_.store().clear();
}

int SaveGame::savedRoom() const {
  const eng::KeyValueStore& so = *root_.myVar.so;
  if (so.sizeBytes() == 0) return 0;
  const std::optional<Value> last = so.get("lastFrame");
  const int32_t* frame = as<int32_t>(last);
  return frame && *frame >= kFirstRoom && *frame <= kLastRoom ? *frame : 0;
}

bool SaveGame::hasSavedGame() const {
  return savedRoom() != 0;
}

// --- loading -----------------------------------------------------------------

void SaveGame::loadFun() {
  const eng::KeyValueStore& so = root_.store();
  auto wrongType = [this](const std::string& key) {
    warn("'" + key + "' is not of its kind; it starts afresh");
  };

  // The order list: item ids 1..19, each once.
  root_.array.clear();
  if (std::optional<Value> v = so.get("array")) {
    if (const ValueList* list = as<ValueList>(v)) {
      for (const Value& e : *list) {
        const int32_t* id = std::get_if<int32_t>(&e.v);
        if (id == nullptr || *id < 1 || *id > kItemCount) {
          warn("the inventory held something that is no item; it is left out");
        } else if (std::find(root_.array.begin(), root_.array.end(), *id) != root_.array.end()) {
          warn("the inventory held item " + std::to_string(*id) + " twice; it is kept once");
        } else {
          root_.array.push_back(*id);
        }
      }
    } else {
      wrongType("array");
    }
  }
  auto text = [&](const std::string& key) -> std::optional<std::string> {
    std::optional<Value> v = so.get(key);
    if (!v) return std::nullopt;
    const std::string* s = as<std::string>(v);
    if (s && clockHalf(*s)) return *s;
    wrongType(key);
    return std::nullopt;
  };
  auto integer = [&](const std::string& key, int32_t lo, int32_t hi) -> std::optional<int32_t> {
    std::optional<Value> v = so.get(key);
    if (!v) return std::nullopt;
    const int32_t* i = as<int32_t>(v);
    if (i && *i >= lo && *i <= hi) return *i;
    i ? warn("'" + key + "' is out of its range; it starts afresh") : wrongType(key);
    return std::nullopt;
  };
  root_.timerunss = integer("timerunss", 0, kMostSeconds).value_or(0);
  root_.score = integer("score", 0, kMostSeconds * 7).value_or(root_.timerunss * 7);
  root_.min = text("min").value_or(std::to_string(root_.timerunss / 60));
  root_.sec = text("sec").value_or(std::to_string(root_.timerunss % 60));
  if (std::optional<Value> v = so.get("gameStatus")) {
    const bool* b = as<bool>(v);
    b ? void(root_.gameStatus = *b) : wrongType("gameStatus");
  } else {
    root_.gameStatus = false;
  }

  for (const MyVar::Field& f : myVar.fields()) {
    if (!f.saved) continue;
    std::optional<Value> v = so.get(f.name);
    std::visit(
        [&](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          *p = T{};  // every saved field's default but the clue list's
          if constexpr (std::is_same_v<T, ValueList>) {
            *p = ValueList{Value("")};
            if (!v) return;
            if (const ValueList* list = as<ValueList>(v)) {
              *p = *list;  // checked with the clue flags below
            } else {
              wrongType(f.name);
            }
          } else if constexpr (std::is_same_v<T, double>) {
            if (!v) return;
            const double* d = as<double>(v);
            const int32_t* i = as<int32_t>(v);  // a whole number may stand for a real
            const double x = d ? *d : i ? double(*i) : std::nan("");
            if (x == 0 || x == 1 || x == 2) {
              *p = x;
            } else {
              (d || i) ? warn("'" + f.name + "' is out of its range; it starts afresh") : wrongType(f.name);
            }
          } else if constexpr (std::is_same_v<T, int32_t>) {
            if (!v) return;
            const int32_t* i = as<int32_t>(v);
            const auto [lo, hi] = f.name == "lastFrame"    ? std::pair{kFirstRoom, kLastRoom}
                                  : f.name == "TopCount"   ? std::pair{0, kCloseUps}
                                  : f.name == "CbookCount" ? std::pair{0, 2}
                                                           : std::pair{0, MyVar::kCoins};
            if (i && *i >= lo && *i <= hi) {
              *p = *i;
            } else {
              i ? warn("'" + f.name + "' is out of its range; it starts afresh") : wrongType(f.name);
            }
          } else {
            if (!v) return;
            if (const T* x = as<T>(v)) {
              *p = *x;
            } else {
              wrongType(f.name);
            }
          }
        },
        f.ptr);
  }
  repair();
  root_.once = false;
}

// A saved game that disagrees with itself (written by an older build that
// saved the order list alone on a take, or edited) is put right so that
// nothing is lost and nothing is held twice: a used item is gone, an item on
// the shelf counts as taken, a taken item not used is on the shelf; a good
// of the shop is bought exactly while the shelf holds it, and the coins are
// what was taken less what the shop holds bought.
void SaveGame::repair() {
  V& v = myVar;
  if (v.TopCount == 0 && (v.opens || v.HitClip)) v.opens = false;
  v.HitClip = v.TopCount > 0;
  if (root_.gameStatus && !v.arrow2_hit) {
    warn("the game was marked won before its last arrow; it is not");
    root_.gameStatus = false;
  }

  auto name = [](Item item) { return std::string(itemInfo(item).name); };
  auto used = [&v](Item item) {
    return item == Item::Arrows ? v.arrow1_hit || v.arrow2_hit
                                : v.*kSpent[std::size_t(itemId(item) - 1)].used;
  };
  auto onShelf = [this](Item item) {
    return std::find(root_.array.begin(), root_.array.end(), itemId(item)) != root_.array.end();
  };
  auto offShelf = [this](Item item) { std::erase(root_.array, itemId(item)); };

  // What was used was taken.
  if (v.arrow2_hit) v.arrow1_hit = true;
  for (const ItemInfo& i : items()) {
    if (used(i.id) && !(v.*i.taken)) {
      warn("the " + name(i.id) + " was used but not taken; it counts as taken");
      v.*i.taken = true;
    }
  }
  // The shelf: what stands on it was taken; a used item is gone from it (the
  // arrows while one is left to shoot stay).
  for (const ItemInfo& i : items()) {
    if (!onShelf(i.id)) continue;
    if (used(i.id) && !(i.id == Item::Arrows && !v.arrow2_hit)) {
      warn("the inventory held the " + name(i.id) + ", which was used; it is left out");
      offShelf(i.id);
    } else if (!(v.*i.taken)) {
      warn("the inventory held the " + name(i.id) + " without its take; it counts as taken");
      v.*i.taken = true;
    }
  }
  // A good not used is bought exactly while the shelf holds it.
  for (const Good& g : goods()) {
    if (used(g.item) || !(v.*g.taken()) || onShelf(g.item)) continue;
    warn("the " + name(g.item) + " was bought but not on the shelf; it is for sale again");
    v.*g.taken() = false;
  }

  // Coins: what was taken less the price of each good bought. Goods bought
  // with coins never taken go back to the shop, while they are unused.
  int coins = 0;
  for (int n = 1; n <= MyVar::kCoins; ++n) coins += v.coin_taken[std::size_t(n)] ? 1 : 0;
  for (const Good& g : goods())
    if (v.*g.taken()) coins -= g.price;
  for (const Good& g : goods()) {
    if (coins >= 0) break;
    if (!(v.*g.taken()) || used(g.item)) continue;
    warn("the " + name(g.item) + " was bought with coins never taken; it is for sale again");
    v.*g.taken() = false;
    offShelf(g.item);
    coins += g.price;
  }
  coins = std::max(coins, 0);
  if (v.CoinCount != coins) {
    warn("the coin count was " + std::to_string(v.CoinCount) + " but the coins say " + std::to_string(coins));
    v.CoinCount = coins;
  }

  // Arrows: two when bought, one less per shot.
  const double arrows =
      v.arrows_taken ? double(kArrowsBought) - (v.arrow1_hit ? 1 : 0) - (v.arrow2_hit ? 1 : 0) : 0;
  if (v.arrowCount != arrows) {
    warn("the arrows left did not match the shots; " + std::to_string(int(arrows)) + " are left");
    v.arrowCount = arrows;
  }

  // An item taken and not used that the shelf lacked goes back on it.
  for (const ItemInfo& i : items()) {
    const bool held = (v.*i.taken) && (i.id == Item::Arrows ? v.arrowCount > 0 : !used(i.id));
    if (held && !onShelf(i.id)) {
      warn("the " + name(i.id) + " was taken but not in the inventory; it is put back");
      root_.array.push_back(itemId(i.id));
    }
  }

  // The clue book: clue ids newest first, then the empty text.
  auto sheetHeld = [&v](int id) {
    for (const SheetHeld& s : kSheets)
      if (clueId(s.clue) == id) return (v.*s.picked) && !(v.*s.leaves);
    return false;
  };
  std::vector<int32_t> clues;
  bool damaged = v.clueArr.empty() || v.clueArr.back() != Value("");
  for (std::size_t k = 0; k < v.clueArr.size(); ++k) {
    const Value& e = v.clueArr[k];
    const int32_t* id = std::get_if<int32_t>(&e.v);
    if (id && sheetHeld(*id) && std::find(clues.begin(), clues.end(), *id) == clues.end()) {
      clues.push_back(*id);
    } else if (!(k + 1 == v.clueArr.size() && e == Value(""))) {
      damaged = true;
    }
  }
  for (const SheetHeld& s : kSheets) {
    const int id = clueId(s.clue);
    if (sheetHeld(id) && std::find(clues.begin(), clues.end(), id) == clues.end()) {
      damaged = true;
      clues.push_back(id);
    }
  }
  if (damaged) warn("the clue book did not match the clues picked up; it holds what was picked up");
  v.clueArr.clear();
  for (int32_t id : clues) v.clueArr.emplace_back(id);
  v.clueArr.emplace_back("");
  if (v.CbookCount != int32_t(clues.size())) {
    if (!damaged) warn("the clue count did not match the clue book");
    v.CbookCount = int32_t(clues.size());
  }
}

}  // namespace game
