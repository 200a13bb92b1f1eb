// The spots where an item is used, the clue holder and the clue views, as a
// player meets them: the item selected in the strip, a tap on the spot.
// Every case comes from the spots' own rows.
#include <string>
#include <vector>

#include "session.hpp"

#include "game/rooms/room_kit.hpp"
#include "game/state/my_var.hpp"

namespace testing_game {
namespace {

using game::Item;
using game::MyVar;

constexpr int kFrameMs = 1000 / 30;

// Where a spot stands, and so how a player reaches it.
enum class Where { View, CloseUp, Book, Newspaper };

struct Spot {
  const game::Hotspot* row;
  Where where;
  const game::Room* room = nullptr;  // View and CloseUp
  int closeUp = 0;                   // CloseUp: m<N>
};

// One use of a spot: the Nth tap area of its row.
struct Case {
  Spot spot;
  std::size_t use;
  const game::Use& row() const { return spot.row->uses[use]; }
};

std::vector<Spot> spots() {
  std::vector<Spot> out;
  for (const game::Room* room : game::rooms()) {
    for (const game::Hotspot& h : room->hotspots) out.push_back({&h, Where::View, room});
    for (int n = 1; n <= int(room->closeUps.size()); ++n) {
      if (const auto& h = room->closeUp(n).hotspot) out.push_back({&*h, Where::CloseUp, room, n});
    }
  }
  for (const game::Hotspot& h : game::pageHotspots()) {
    if (h.uses.empty()) continue;  // the book's page: the clue book turns it
    out.push_back({&h, std::string(h.instance) == "page" ? Where::Newspaper : Where::Book});
  }
  return out;
}

// Every use of every spot that takes an item (itemUses) or any tap.
std::vector<Case> cases(bool itemUses) {
  std::vector<Case> out;
  for (const Spot& s : spots()) {
    for (std::size_t i = 0; i < s.row->uses.size(); ++i) {
      if ((s.row->uses[i].needs != Item::None) == itemUses) out.push_back({s, i});
    }
  }
  return out;
}

std::string caseName(const Case& c) {
  return std::string(c.spot.row->cls) + "_" + c.row().area;
}

void PrintTo(const Case& c, std::ostream* os) {
  *os << caseName(c);
}

std::string spotPath(const Spot& s) {
  switch (s.where) {
    case Where::View:
      return std::string(s.room->instance) + "." + s.row->instance;
    case Where::CloseUp:
      return std::string(s.room->instance) + "." + game::Room::closeUpName(s.closeUp) + ".mc";
    case Where::Book:
      return "cred.pp." + std::string(s.row->instance);
    case Where::Newspaper:
      return "inerwind." + std::string(s.row->instance);
  }
  return {};
}

std::string areaPath(const Case& c) {
  return spotPath(c.spot) + "." + c.row().area;
}

// The clip that plays: the spot, or for the key its lock panel.
std::string playerPath(const Case& c) {
  if (c.row().playsPanel)
    return std::string(c.spot.room->instance) + "." + game::Room::closeUpName(c.spot.closeUp);
  return spotPath(c.spot);
}

std::string md(Item item) {
  return "pannals.content.md" + std::to_string(game::itemId(item));
}

// An item the spot does not want; never the one it needs.
Item wrongFor(Item needs) {
  return needs == Item::Axe ? Item::Knife : Item::Axe;
}

const char* labelOf(const Spot& s) {
  return s.room ? s.room->label : "main";
}

void enterRoom(Session& s, const std::string& label) {
  s.toRoom1();
  s.run("wait 5200");
  for (const char* step : {"main", "f1", "f2", "f3"}) {
    if (label == step) return;
    s.run("tap Left_btn\nwait 600");
  }
}

// Opens what holds the spot (its close-up, the book, the newspaper).
void open(Session& s, const Spot& spot) {
  switch (spot.where) {
    case Where::View:
      break;
    case Where::CloseUp:
      s.run("tap " + std::string(spot.room->instance) + "." + game::Room::closeUpName(spot.closeUp) +
            "\nwait 700");
      break;
    case Where::Book:
      s.run("tap cbook");
      break;
    case Where::Newspaper:
      s.run("tap " + md(Item::Newspaper));
      break;
  }
}

// Closes what holds the spot, leaves the room and comes back: every clip of
// the room is made anew.
void showAnew(Session& s, const Spot& spot) {
  switch (spot.where) {
    case Where::CloseUp:
      if (s.root().myVar.TopCount != 0)
        s.run("tap " + std::string(spot.room->instance) + "." + game::Room::closeUpName(spot.closeUp) +
              ".mc.cls\nwait 300");
      break;
    case Where::Book:
      s.run("tap cred.cls");
      break;
    case Where::Newspaper:
      s.run("tap inerwind.cls");
      break;
    case Where::View:
      break;
  }
  const std::string label = labelOf(spot);
  s.run("tap Left_btn\nwait 600\ntap " + std::string(label == "f3" ? "Left_btn" : "Right_btn") +
        "\nwait 600");
  ASSERT_EQ(s.dump()["label"], label);
  // A close-up whose gate has closed (the strongbox, once the key is used)
  // shows its panel in the room.
  if (spot.where == Where::CloseUp && spot.room->closeUp(spot.closeUp).closed(s.root().myVar)) return;
  open(s, spot);
}

// In the spot's room, holding the item the use needs and a wrong one, with
// the spot's earlier stages done, and the spot open before the player.
void reach(Session& s, const Case& c) {
  MyVar& v = s.root().myVar;
  for (std::size_t j = 0; j < c.use; ++j) v.*c.spot.row->uses[j].done = true;
  if (c.spot.where == Where::Book) {
    // The second clue sheet is held: the book opens on its page.
    v.clueArr = {eng::Value(int32_t(game::clueId(game::Clue::Sheet2))), eng::Value(std::string())};
    v.CbookCount = 1;
  }
  enterRoom(s, labelOf(c.spot));
  const Item needs = c.row().needs;
  if (c.spot.where == Where::Newspaper) s.run("give " + std::to_string(game::itemId(Item::Newspaper)));
  s.run("give " + std::to_string(game::itemId(wrongFor(needs))));
  if (needs != Item::None) s.run("give " + std::to_string(game::itemId(needs)));
  open(s, c.spot);
  s.dump();  // forget the sounds so far
}

bool startsASibling(const game::Hotspot& h) {
  for (const game::Effect& e : h.effects)
    if (e.does == game::Effect::Does::PlaySibling) return true;
  return false;
}

// The flags a use sets as it plays: the clues it shows.
std::vector<const game::Effect*> cluesShown(const Case& c) {
  const game::Use& u = c.row();
  std::vector<const game::Effect*> seen;
  for (const game::Effect& e : c.spot.row->effects) {
    if (e.does == game::Effect::Does::SetFlag && u.from > 0 && e.frame >= u.from && e.frame <= u.stop)
      seen.push_back(&e);
  }
  return seen;
}

// The frame a use waits on: frame 1, or the rest of the stage before it.
int waitingFrame(const Case& c) {
  return c.use == 0 ? 1 : c.spot.row->uses[c.use - 1].stop;
}

class ItemUse : public ::testing::TestWithParam<Case> {};

TEST_P(ItemUse, NothingSelectedDoesNothing) {
  const Case& c = GetParam();
  Session s;
  reach(s, c);
  s.run("tap " + areaPath(c) + "\nwait 200");
  json d = s.dump();
  EXPECT_EQ(d["sounds"], json::array());
  EXPECT_FALSE(s.root().myVar.*c.row().done);
  EXPECT_EQ(s.probe(playerPath(c))["frame"], c.row().playsPanel ? 2 : waitingFrame(c));
  EXPECT_EQ(d["root"]["array"].size(), 2u);
  EXPECT_FALSE(d["locked"]);
}

TEST_P(ItemUse, WrongItemDoesNothingAndStaysSelected) {
  const Case& c = GetParam();
  const Item wrong = wrongFor(c.row().needs);
  Session s;
  reach(s, c);
  s.run("tap " + md(wrong));
  s.dump();
  s.run("tap " + areaPath(c) + "\nwait 200");
  json d = s.dump();
  EXPECT_EQ(d["sounds"], json::array());
  EXPECT_FALSE(s.root().myVar.*c.row().done);
  EXPECT_EQ(s.probe("called3")["frame"], game::itemId(wrong));
  EXPECT_EQ(s.probe(md(wrong))["frame"], 2);
  EXPECT_EQ(d["root"]["array"].size(), 2u);
}

TEST_P(ItemUse, RightItemIsUsedUpAndTheSpotPlaysUnderTheLock) {
  const Case& c = GetParam();
  const game::Use& u = c.row();
  Session s;
  reach(s, c);
  s.run("tap " + md(u.needs));
  s.dump();
  s.run("tap " + areaPath(c));
  json d = s.dump();
  EXPECT_EQ(d["sounds"], json::array({"fix", "Button"}));
  EXPECT_TRUE(s.root().myVar.*u.done);
  EXPECT_EQ(d["root"]["array"], json::array({game::itemId(wrongFor(u.needs))}));
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_EQ(s.probe("ntxt")["label"], "end");
  EXPECT_EQ(s.probe(md(wrongFor(u.needs)))["frame"], 1);

  if (u.playsPanel) {
    // The key: its lock panel plays its solved animation from "s1".
    const game::CloseUp& panel = c.spot.room->closeUp(c.spot.closeUp);
    EXPECT_EQ(s.probe(playerPath(c))["frame"], 3);
    EXPECT_TRUE(s.dump()["locked"]);
    s.run("wait " + std::to_string((panel.frames.last - 3) * kFrameMs + 100));
    EXPECT_EQ(s.probe(playerPath(c))["label"], "s2");
    EXPECT_FALSE(s.dump()["locked"]);
    return;
  }
  if (u.from == 0) {  // fitted at once, no animation
    EXPECT_EQ(s.probe(playerPath(c))["frame"], u.stop);
    EXPECT_FALSE(d["locked"]);
    return;
  }
  EXPECT_EQ(s.probe(playerPath(c))["frame"], u.from);
  // Times from the tap; the first frame step comes within one frame of it.
  int elapsed = 0;
  auto until = [&](int ms) {
    s.run("wait " + std::to_string(ms - elapsed));
    elapsed = ms;
  };
  until((u.lock - u.from) * kFrameMs + 20);
  EXPECT_TRUE(s.dump()["locked"]) << "locked from frame " << u.lock;
  until((u.unlock - u.from - 1) * kFrameMs - 5);
  EXPECT_TRUE(s.dump()["locked"]) << "until frame " << u.unlock;
  until((u.stop - u.from) * kFrameMs + 40);
  EXPECT_EQ(s.probe(playerPath(c))["frame"], u.stop);
  // The can's spot hands on to the hatch, which plays under its own lock.
  if (!startsASibling(*c.spot.row)) {
    EXPECT_FALSE(s.dump()["locked"]);
  }
  s.run("wait 500");
  EXPECT_EQ(s.probe(playerPath(c))["frame"], u.stop) << "it stays";
  EXPECT_FALSE(s.dump()["locked"]);
}

TEST_P(ItemUse, ShownAgainShowsItsRestAtOnceWithAnUntakenPickupOffered) {
  const Case& c = GetParam();
  const game::Use& u = c.row();
  Session s;
  reach(s, c);
  s.run("tap " + md(u.needs) + "\ntap " + areaPath(c) + "\nwait 4000");
  showAnew(s, c.spot);
  if (u.playsPanel) {
    const std::string panel = playerPath(c);
    EXPECT_EQ(s.probe(panel)["label"], "s2");
    EXPECT_TRUE(s.probe(panel + ".pt1")["visible"]);
    return;
  }
  const eng::Clip* spot = s.root().find(spotPath(c.spot));
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->currentFrame(), u.stop);
  EXPECT_FALSE(spot->isPlaying());
  EXPECT_FALSE(s.dump()["locked"]);
  const bool last = c.use + 1 == c.spot.row->uses.size();
  if (!last) {
    // Between two stages only the next stage answers.
    const game::Use& next = c.spot.row->uses[c.use + 1];
    EXPECT_FALSE(s.exists(areaPath(c)));
    const eng::Clip* area = s.root().find(spotPath(c.spot) + "." + next.area);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->hasHandler(eng::Pointer::Click,
                                 std::string(next.area) + (next.needs == Item::None ? "_clk" : "_fun1")));
  }
  for (const game::Reward& r : c.spot.row->rewards) {
    const std::string at = spotPath(c.spot) + "." + r.child;
    ASSERT_TRUE(s.probe(at)["visible"]) << at;
    s.run("press " + at + "\nrelease\nwait 1300");
    EXPECT_TRUE(s.root().myVar.*r.taken()) << at;
    EXPECT_EQ(s.dump()["root"]["array"][0], game::itemId(r.item));
    showAnew(s, c.spot);
    EXPECT_FALSE(s.probe(at)["visible"]) << at << " is taken once";
  }
}

INSTANTIATE_TEST_SUITE_P(Spots, ItemUse, ::testing::ValuesIn(cases(true)),
                         [](const auto& info) { return caseName(info.param); });

class CluesShown : public ::testing::TestWithParam<Case> {};

// The clues a use shows are seen on the frame its row names, not before.
TEST_P(CluesShown, AreSeenOnTheirFrames) {
  const Case& c = GetParam();
  const game::Use& u = c.row();
  const std::vector<const game::Effect*> seen = cluesShown(c);
  Session s;
  reach(s, c);
  s.run("tap " + md(u.needs) + "\ntap " + areaPath(c));
  int frame = u.from;
  for (const game::Effect* e : seen) {
    // One frame before: not yet (where the spot has such a frame after the tap).
    if (e->frame > u.from) {
      s.run("wait " + std::to_string((e->frame - 1 - frame) * kFrameMs));
      EXPECT_FALSE(s.root().myVar.*e->flag) << "before frame " << e->frame;
      frame = e->frame - 1;
    }
    s.run("wait " + std::to_string((e->frame - frame) * kFrameMs + 20));
    frame = e->frame;
    EXPECT_TRUE(s.root().myVar.*e->flag) << "on frame " << e->frame;
  }
}

std::vector<Case> showingClues() {
  std::vector<Case> out;
  for (const Case& c : cases(true))
    if (!cluesShown(c).empty()) out.push_back(c);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Spots, CluesShown, ::testing::ValuesIn(showingClues()),
                         [](const auto& info) { return caseName(info.param); });

// --- taps with anything or nothing: the switch pressed, the newspaper opened ---

struct AnyTap {
  Case c;
  bool holding;  // an item selected as the player taps
};

void PrintTo(const AnyTap& t, std::ostream* os) {
  *os << caseName(t.c) << (t.holding ? " with an item selected" : " with nothing selected");
}

std::vector<AnyTap> anyTaps() {
  std::vector<AnyTap> out;
  for (const Case& c : cases(false)) {
    out.push_back({c, false});
    out.push_back({c, true});
  }
  return out;
}

class TapWithAnything : public ::testing::TestWithParam<AnyTap> {};

TEST_P(TapWithAnything, WorksOnceAndLeavesTheInventoryAlone) {
  const Case& c = GetParam().c;
  const game::Use& u = c.row();
  const Item held = wrongFor(u.needs);
  Session s;
  reach(s, c);
  if (GetParam().holding) s.run("tap " + md(held));
  const json before = s.dump();
  json area = s.probe(areaPath(c))["bounds"];
  const std::string at = std::to_string(int(float(area[0]) + float(area[2]) / 2)) + " " +
                         std::to_string(int(float(area[1]) + float(area[3]) / 2));
  s.run("tapxy " + at);
  json d = s.dump();
  EXPECT_EQ(d["sounds"], json::array()) << "no sound";
  EXPECT_TRUE(s.root().myVar.*u.done);
  EXPECT_EQ(d["root"]["array"], before["root"]["array"]);
  if (GetParam().holding) {
    EXPECT_EQ(s.probe("called3")["frame"], game::itemId(held)) << "still selected";
  } else {
    EXPECT_EQ(s.probe("called3")["label"], "empty");
  }
  EXPECT_EQ(s.probe(spotPath(c.spot))["frame"], u.from > 0 ? u.from : u.stop);
  s.run("wait " + std::to_string((u.stop - std::max(u.from, 1)) * kFrameMs + 500));
  EXPECT_EQ(s.probe(spotPath(c.spot))["frame"], u.stop);
  EXPECT_FALSE(s.dump()["locked"]);

  // Where it was tapped, a second tap changes nothing.
  s.dump();
  s.run("tapxy " + at + "\nwait 500");
  EXPECT_EQ(s.probe(spotPath(c.spot))["frame"], u.stop);
  EXPECT_EQ(s.dump()["sounds"], json::array());

  showAnew(s, c.spot);
  const eng::Clip* spot = s.root().find(spotPath(c.spot));
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->currentFrame(), u.stop);
  EXPECT_FALSE(spot->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Spots, TapWithAnything, ::testing::ValuesIn(anyTaps()), [](const auto& info) {
  return caseName(info.param.c) + (info.param.holding ? "_holding" : "_empty_handed");
});

// --- what the spots start ---------------------------------------------------------

void select(Session& s, Item item) {
  s.run("give " + std::to_string(game::itemId(item)) + "\ntap " + md(item));
}

void roundTrip(Session& s) {
  s.run("tap Left_btn\nwait 600\ntap Right_btn\nwait 600");
}

TEST(Hotspots, PressedSwitchLightsTheLampAndThePatchShowsItsNumbers) {
  Session s;
  s.root().myVar.switch_hitted = true;
  enterRoom(s, "f2");
  EXPECT_EQ(s.probe("view_c.switch_spot")["frame"], 2);
  EXPECT_EQ(s.probe("view_c.tt")["frame"], 1);
  s.run("tap view_c.switch_spot.w2\nwait " + std::to_string(7 * kFrameMs));
  EXPECT_FALSE(s.root().myVar.yellow_seen) << "not before the lamp is lit";
  s.run("wait " + std::to_string(2 * kFrameMs + 20));
  EXPECT_EQ(s.probe("view_c.tt")["frame"], 2);
  EXPECT_TRUE(s.root().myVar.yellow_seen);
  s.run("wait 300");
  EXPECT_EQ(s.probe("view_c.switch_spot")["label"], "a3");
  s.run("tap Left_btn\nwait 600\ntap Right_btn\nwait 600");
  ASSERT_EQ(s.dump()["label"], "f2");
  EXPECT_EQ(s.probe("view_c.tt")["frame"], 2);
  EXPECT_EQ(s.probe("view_c.switch_spot")["label"], "a3");
}

// The butterflies give their spots only to the net: fluttering in the dome
// they show none (spots read there would be dialled before the clue counts,
// and the lock would stay shut); pinned on the card after the net they do.
TEST(Hotspots, ButterfliesShowTheirSpotsOnlyOnceNetted) {
  Session s;
  enterRoom(s, "f1");
  s.root().subtakeInv(game::itemId(Item::Net));
  s.run("wait 1300\ntap view_b.m1\nwait 600");
  const std::string net = "view_b.m1.mc";
  for (int n : {2, 3, 4}) EXPECT_EQ(s.probe(net + ".spots" + std::to_string(n))["alpha"], 0) << n;
  select(s, Item::Net);
  s.run("tap " + net + ".w1\nwait 1000");
  ASSERT_EQ(s.probe(net)["label"], "a3");
  for (int n : {2, 3, 4}) EXPECT_EQ(s.probe(net + ".spots" + std::to_string(n))["alpha"], 1) << n;
  s.run("tap " + net + ".cls\nwait 400\ntap view_b.m1\nwait 600");  // shown anew: pinned at once
  for (int n : {2, 3, 4}) EXPECT_EQ(s.probe(net + ".spots" + std::to_string(n))["alpha"], 1) << n;
}

TEST(Hotspots, OiledHatchSwingsOpenAndItsSheetIsTakenOnce) {
  Session s;
  enterRoom(s, "f1");
  select(s, Item::Can);
  s.run("tap view_b.can_spot.w1\nwait " + std::to_string(20 * kFrameMs));
  EXPECT_EQ(s.probe("view_b.cat")["frame"], 1) << "shut while the hinges are oiled";
  s.run("wait " + std::to_string(2 * kFrameMs + 10));
  EXPECT_GE(s.probe("view_b.cat")["frame"], 2) << "it swings as the can's spot ends";
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait " + std::to_string(9 * kFrameMs));
  EXPECT_EQ(s.probe("view_b.cat")["label"], "s1");
  EXPECT_FALSE(s.dump()["locked"]);
  ASSERT_TRUE(s.probe("view_b.cat.pt1")["visible"]);

  // Left there, it is offered again.
  roundTrip(s);
  EXPECT_EQ(s.probe("view_b.cat")["label"], "s1");
  ASSERT_TRUE(s.probe("view_b.cat.pt1")["visible"]);
  s.dump();
  s.run("press view_b.cat.pt1");
  json d = s.dump();
  EXPECT_TRUE(d["MyVar"]["Clue2_clicked"]);
  EXPECT_EQ(d["MyVar"]["CbookCount"], 1);
  EXPECT_EQ(d["MyVar"]["clueArr"], json::array({game::clueId(game::Clue::Sheet2), ""}));
  EXPECT_EQ(d["sounds"], json::array({"puzzlesolved"}));
  EXPECT_EQ(s.probe("view_b.cat")["label"], "s2") << "emptied at once";
  s.run("release\nwait 3500");
  EXPECT_EQ(s.probe("cbook")["frame"], 2);
  roundTrip(s);
  EXPECT_EQ(s.probe("view_b.cat")["label"], "s2");
  EXPECT_FALSE(s.exists("view_b.cat.pt1"));
  EXPECT_EQ(s.dump()["MyVar"]["CbookCount"], 1);
}

TEST(Hotspots, CutChainLetsTheNeedleworkBoxAnswerWithoutLeavingTheRoom) {
  Session s;
  enterRoom(s, "f1");
  select(s, Item::Cutter);
  s.run("tap view_b.cutter_spot.w1\nwait 700");
  EXPECT_EQ(s.probe("view_b.cutter_spot")["label"], "a3");
  s.run("tap view_b.m6\nwait 100");
  EXPECT_EQ(s.dump()["MyVar"]["TopCount"], 6);
}

// The hammer entry of the shop shows it used as soon as the blow lands,
// while the shop stays closed.
TEST(Hotspots, HammerMarksTheShopsHammerEntryUsedAtTheTap) {
  Session s;
  enterRoom(s, "f1");
  const game::Effect& mark = game::study().hotspot("hammer_spot")->effects[0];
  ASSERT_EQ(mark.does, game::Effect::Does::StopTarget);
  ASSERT_NE(s.probe(mark.target)["frame"], mark.targetFrame);
  select(s, Item::Hammer);
  s.run("tap view_b.hammer_spot.w1");
  EXPECT_EQ(s.probe(mark.target)["frame"], mark.targetFrame);
  s.run("wait 500");
  EXPECT_EQ(s.probe(mark.target)["frame"], mark.targetFrame);
  EXPECT_EQ(s.probe("span")["y"], -600);
}

// The clue book's page: only the first sheet's page counts it read.
TEST(Hotspots, BookPageMarksTheFirstSheetReadOnlyWhenItShowsIt) {
  Session s;
  MyVar& v = s.root().myVar;
  v.clueArr = {eng::Value(int32_t(game::clueId(game::Clue::Sheet2))),
               eng::Value(int32_t(game::clueId(game::Clue::Sheet1))), eng::Value(std::string())};
  v.CbookCount = 2;
  enterRoom(s, "main");
  s.run("tap cbook");
  EXPECT_EQ(s.probe("cred.pp")["frame"], game::clueId(game::Clue::Sheet2));
  EXPECT_FALSE(v.Clue1_saw);
  s.run("tap cred.w2");
  EXPECT_EQ(s.probe("cred.pp")["frame"], game::clueId(game::Clue::Sheet1));
  EXPECT_TRUE(v.Clue1_saw);
}

// What the kit reads from a row must match the clip it drives: the last
// use rests on the clip's last frame, where its "a3" label and its pickups are.
TEST(HotspotRows, LastUseRestsOnTheClipsLastFrame) {
  Session s;
  const eng::ClipLibrary& lib = s.game().stage().library();
  for (const Spot& spot : spots()) {
    const game::Hotspot& h = *spot.row;
    const eng::ClipDef* def = lib.find(h.cls);
    ASSERT_NE(def, nullptr) << h.cls;
    if (h.uses.empty()) continue;  // the hatch and the wall: started by others
    const game::Use& last = h.uses.back();
    if (last.playsPanel) continue;  // the key's panel plays instead
    EXPECT_EQ(last.stop, def->frames) << h.cls;
    for (const auto& [name, frame] : def->labels) {
      if (name == "a3") {
        EXPECT_EQ(frame, last.stop) << h.cls;
      }
    }
    for (std::size_t i = 0; i < h.uses.size(); ++i) {
      const game::Use& u = h.uses[i];
      if (u.from == 0) continue;
      EXPECT_LE(u.from, u.lock) << h.cls;
      EXPECT_LT(u.lock, u.unlock) << h.cls;
      EXPECT_EQ(u.unlock + 1, u.stop) << h.cls << ": the lock lifts on the last frame but one";
      if (i > 0) {
        EXPECT_EQ(u.from, h.uses[i - 1].stop + 1) << h.cls << ": the next stage follows on";
      }
    }
  }
}

}  // namespace
}  // namespace testing_game
