#include "game/rooms/room_kit.hpp"

#include <utility>

namespace game {

Flag Reward::taken() const {
  return item != Item::None ? itemInfo(item).taken : clueInfo(clue).taken;
}

std::string Reward::pickupClass() const {
  return item != Item::None ? std::string("Pickup_") + itemInfo(item).name : clueInfo(clue).pickup;
}

int Hotspot::restFrame(const MyVar& v) const {
  for (auto u = uses.rbegin(); u != uses.rend(); ++u) {
    if (u->stop > 0 && !u->playsPanel && v.*u->done) return u->stop;
  }
  for (const Rest& r : rests) {
    if (v.*r.when) return r.frame;
  }
  return 0;
}

const char* CloseUp::contentClass() const {
  if (lock) return lock->cls;
  if (hotspot) return hotspot->cls;
  return content;
}

bool CloseUp::closed(const MyVar& v) const {
  if (!coins.empty()) {
    for (const Coin& c : coins)
      if (!c.taken(v)) return false;
    return true;
  }
  if (gate.closedBy.empty()) return solved != nullptr && v.*solved;
  for (Flag f : gate.closedBy)
    if (!(v.*f)) return false;
  return true;
}

bool CloseUp::waits(const MyVar& v) const {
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

const std::vector<Hotspot>& pageHotspots() {
  using V = MyVar;
  using D = Effect::Does;
  static const std::vector<Hotspot> rows = {
      // The second clue sheet in the open clue book: the pencil rubs its
      // hidden lines out.
      {.cls = "Symbol99_240",
       .instance = "pencil_spot",
       .uses = {{.area = "w1",
                 .needs = Item::Pencil,
                 .done = &V::pencil_hit,
                 .from = 2,
                 .lock = 2,
                 .unlock = 29,
                 .stop = 30}},
       .effects = {{.frame = 3, .does = D::SetFlag, .flag = &V::Clue2_saw}}},
      // The newspaper's page: a tap with anything turns it to the puzzle.
      {.cls = "Symbol87_232",
       .instance = "page",
       .uses = {{.area = "w1", .needs = Item::None, .done = &V::news_clicked, .stop = 2}},
       .effects = {{.frame = 2, .does = D::SetFlag, .flag = &V::shapes_seen}}},
      // The clue book's page: frame 2 shows the first clue sheet, frame 3
      // the second; the book turns it to either.
      {.cls = "Symbol324_237",
       .instance = "pp",
       .effects = {{.frame = 2, .does = D::SetFlag, .flag = &V::Clue1_saw}, {.frame = 3, .does = D::Stop}}},
  };
  return rows;
}

eng::Layer closeButton(const Spot& s) {
  return eng::child("cls", "Symbol373copy_229", s.cx(kCloseX), s.cy(kCloseY));
}

eng::Layer pickupLayer(const Reward& r, int frames) {
  const int on = r.frame > 0 ? r.frame : frames;
  return eng::child(r.child, r.pickupClass(), r.x, r.y, on, on);
}

eng::ClipDef panelDef(const CloseUp& c, std::vector<eng::Layer> inRoom, std::vector<eng::Layer> solved) {
  const int last = c.lastFrame();
  eng::ClipDef def{c.cls, last, {}, std::move(inRoom)};
  if (c.isLockPanel()) {
    // A hotspot in the content plays the panel from "s1".
    if (c.hotspot) def.labels.push_back({"s1", 3});
    def.labels.push_back({"s2", last});
  }
  def.layers.push_back(eng::child("mc", c.contentClass(), c.spot.openX, c.spot.openY, 2, 2));
  for (eng::Layer& l : solved) def.layers.push_back(std::move(l));
  for (const Reward& r : c.rewards) def.layers.push_back(pickupLayer(r, last));
  return def;
}

eng::ClipDef viewDef(const Room& r, std::vector<eng::Layer> below, std::vector<eng::Layer> above) {
  eng::ClipDef def{r.cls, 1, {}, std::move(below)};
  for (const Reward& p : r.pickups) def.layers.push_back(pickupLayer(p, 1));
  for (std::size_t i = 0; i < r.closeUps.size(); ++i) {
    const CloseUp& c = r.closeUps[i];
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
