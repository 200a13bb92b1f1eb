/*
 * Answers questions about the room rows and turns those rows into clip definitions. The state
 * tests only read the flags they are given; RoomView calls closed and waits through its rows to
 * decide which close-ups take taps. rooms() is the list that roomOfView and coinPlaces walk. For
 * the layouts, panelDef and viewDef push layers from back to front, taking rewards from
 * pickupLayer and coins from coinLayers.
 */
#include "game/rooms/room_kit.hpp"

#include <algorithm>
#include <utility>

namespace game {

// An item wins over a clue when a row names both; pickupClass chooses the same way, so flag and
// picture belong together.
Flag Reward::taken() const {
  return item != Item::None ? itemInfo(item).taken : clueInfo(clue).taken;
}

std::string Reward::pickupClass() const {
  return item != Item::None ? std::string("Pickup_") + itemInfo(item).name : clueInfo(clue).pickup;
}

int Hotspot::restFrame(const MyVar& v) const {
  for (auto u = uses.rbegin(); u != uses.rend(); ++u) {
    // The stop test comes before the flag is read, so a use that names a stop frame must also name
    // its flag. With pencil_hit set, the pencil spot rests on 30.
    if (u->stop > 0 && !u->playsPanel && v.*u->done) return u->stop;
  }
  for (const Rest& r : rests) {
    if (v.*r.when) return r.frame;
  }
  return 0;
}

// A lock hides a hotspot, and either hides `content`, so a row should fill in just one.
const char* CloseUp::contentClass() const {
  if (lock) return lock->cls;
  if (hotspot) return hotspot->cls;
  return content;
}

bool CloseUp::closed(const MyVar& v) const {
  // Coins are tested first: one left untaken keeps the close-up open even when its flags are all
  // set.
  if (gate.coinsTaken) {
    for (const Coin& c : coins)
      if (!c.taken(v)) return false;
  }
  // With neither closing flags nor a solved flag the answer is false, so such a panel goes on
  // taking taps even after its coins are gone.
  if (gate.closedBy.empty()) return solved != nullptr && v.*solved;
  for (Flag f : gate.closedBy)
    if (!(v.*f)) return false;
  return true;
}

bool CloseUp::waits(const MyVar& v) const {
  // A closed close-up does not wait, even with `waitsFor` unset, so clipFuns1 still reaches it and
  // drops its hand cursor.
  return gate.waitsFor != nullptr && !(v.*gate.waitsFor) && !closed(v);
}

const Hotspot* Room::hotspot(const char* name) const {
  for (const Hotspot& h : hotspots)
    if (std::string(h.instance) == name) return &h;
  return nullptr;
}

const std::vector<const Room*>& rooms() {
  static const std::vector<const Room*> all = {&hall(), &study(), &kitchen(), &gallery()};
  return all;
}

const Room* roomOfView(const std::string& cls) {
  for (const Room* r : rooms())
    if (cls == r->cls) return r;
  return nullptr;
}

const std::vector<CoinPlace>& coinPlaces() {
  // Built once, on the first call. The places point into the rows themselves, hence the loops by
  // reference: a copied coin would leave a dangling pointer.
  static const std::vector<CoinPlace> all = [] {
    std::vector<CoinPlace> out;
    for (const Room* room : rooms()) {
      for (const Coin& c : room->coins) out.push_back({&c, room});
      for (const Hotspot& h : room->hotspots)
        for (const Coin& c : h.coins) out.push_back({&c, room, 0, &h});
      // Counts from 1 because closeUp(n) subtracts one, and 0 in a CoinPlace means no close-up.
      for (int n = 1; n <= int(room->closeUps.size()); ++n) {
        const CloseUp& up = room->closeUp(n);
        for (const Coin& c : up.coins) out.push_back({&c, room, n});
        if (up.hotspot)
          for (const Coin& c : up.hotspot->coins) out.push_back({&c, room, n, &*up.hotspot});
      }
    }
    return out;
  }();
  return all;
}

const std::vector<Hotspot>& pageHotspots() {
  using V = MyVar;
  using D = Effect::Does;
  static const std::vector<Hotspot> rows = {
      // The second clue sheet in the open clue book: the pencil rubs its
      // hidden lines out.
      {.cls = "Symbol99_240",
       .instance = "pencil_spot",
       .name = "second clue sheet",
       .uses = {{.area = "w1",
                 .needs = Item::Pencil,
                 .done = &V::pencil_hit,
                 .from = 2,
                 .lock = 2,
                 .unlock = 29,
                 .stop = 30}},
       .effects = {{.frame = 3, .does = D::SetFlag, .flag = &V::Clue2_saw}},
       .onSheet = Clue::Sheet2},
      // The newspaper's page: a tap with anything turns it to the puzzle.
      {.cls = "Symbol87_232",
       .instance = "page",
       .name = "newspaper's page",
       .uses = {{.area = "w1", .needs = Item::None, .done = &V::news_clicked, .stop = 2}},
       .effects = {{.frame = 2, .does = D::SetFlag, .flag = &V::shapes_seen}},
       .openedBy = Item::Newspaper},
      // The clue book's page: frame 2 shows the first clue sheet, frame 3
      // the second; the book turns it to either.
      {.cls = "Symbol324_237",
       .instance = "pp",
       .name = "clue book's page",
       .effects = {{.frame = 2, .does = D::SetFlag, .flag = &V::Clue1_saw}, {.frame = 3, .does = D::Stop}},
       .isCluePage = true},
  };
  return rows;
}

eng::Layer closeButton(const Spot& s) {
  // With a spot at x 100 and openX -40, cx(748) gives 688, and 100 - 40 + 688 lands on stage x 748
  // again.
  return eng::child("cls", "Symbol373copy_229", s.cx(kCloseX), s.cy(kCloseY));
}

eng::Layer pickupLayer(const Reward& r, int frames) {
  const int on = r.frame > 0 ? r.frame : frames;
  return eng::child(r.child, r.pickupClass(), r.x, r.y, on, on);
}

std::vector<eng::Layer> coinLayers(const std::vector<Coin>& coins, const std::vector<eng::Vec2>& at,
                                   int frame) {
  std::vector<eng::Layer> out;
  // A coin without a place is left out, and the tests that look for every
  // coin in its place say which.
  for (std::size_t i = 0; i < coins.size() && i < at.size(); ++i)
    out.push_back(eng::child(coins[i].instance(), coins[i].cls, at[i].x, at[i].y, frame, frame));
  return out;
}

std::vector<eng::Vec2> coinHeap(const std::vector<int>& rows, float x, float y, float dx, float dy) {
  std::vector<eng::Vec2> at;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Each row is centred by itself. Rows {3, 2} at x 100, y 50 with dx 20, dy 10 give x 80, 100,
    // 120 at y 50, then 90, 110 at y 60; the float division keeps the half step of even rows.
    for (int col = 0; col < rows[r]; ++col)
      at.push_back({x + (float(col) - float(rows[r] - 1) / 2) * dx, y + float(r) * dy});
  }
  return at;
}

eng::ClipDef panelDef(const CloseUp& c, std::vector<eng::Layer> inRoom, std::vector<eng::Layer> solved,
                      const std::vector<eng::Vec2>& coinsAt) {
  const int last = c.lastFrame();
  eng::ClipDef def{c.cls, last, {}, std::move(inRoom)};
  if (c.isLockPanel()) {
    // A hotspot in the content plays the panel from "s1".
    if (c.hotspot) def.labels.push_back({"s1", 3});
    def.labels.push_back({"s2", last});
  }
  def.layers.push_back(eng::child("mc", c.contentClass(), c.spot.openX, c.spot.openY, 2, 2));
  for (eng::Layer& l : solved) def.layers.push_back(std::move(l));
  // A plain panel's coins lie in its content's own clip, so `coinsAt` has no effect for one.
  if (c.isLockPanel()) {
    for (eng::Layer& l : coinLayers(c.coins, coinsAt, last)) def.layers.push_back(std::move(l));
  }
  for (const Reward& r : c.rewards) def.layers.push_back(pickupLayer(r, last));
  return def;
}

eng::ClipDef viewDef(const Room& r, std::vector<eng::Layer> below, std::vector<eng::Layer> above) {
  eng::ClipDef def{r.cls, 1, {}, std::move(below)};
  for (const Reward& p : r.pickups) def.layers.push_back(pickupLayer(p, 1));
  for (std::size_t i = 0; i < r.closeUps.size(); ++i) {
    const CloseUp& c = r.closeUps[i];
    // The index is raised by one so that row 0 becomes m1, the numbering closeUp(n) uses.
    def.layers.push_back(eng::child(Room::closeUpName(int(i) + 1), c.cls, c.spot.x, c.spot.y));
  }
  for (eng::Layer& l : above) def.layers.push_back(std::move(l));
  return def;
}

void defineItemPickups(eng::ClipLibrary& lib) {
  for (const ItemInfo& item : items()) {
    lib.define(
        eng::ClipDef{std::string("Pickup_") + item.name,
                     1,
                     {},
                     {eng::hitArea({}, eng::Rect{-30, -30, 60, 60}), eng::imageCentred(item.icon, 0, 0)}});
  }
}

}  // namespace game
