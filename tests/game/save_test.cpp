// The saved game: what a continue gives back, a take that leaves a store a
// continue can trust whenever the game ends, and a loader safe on any values.
#include <cmath>
#include <limits>

#include "session.hpp"

namespace testing_game {
namespace {

using eng::Value;
using eng::ValueList;

// The wait lets the opening of the room play on, map intro included, before a test taps or sets
// anything.
void inRoom(Session& s) {
  s.toRoom1();
  s.run("wait 5200");
}

// Saves with a key press, ends the process and continues from the title.
void saveAndContinue(Session& s) {
  // The set commands of the tests change the running game only, so without the key press their
  // values would not be in the store when the process ends.
  s.run("key a\nrestart");
  s.toTitle();
  // A failed ASSERT leaves only this helper, not the test that called it, so the checks there
  // still run and may fail as well.
  ASSERT_TRUE(s.probe("loadbtn")["visible"]);
  // 250 ms is enough for the values to be loaded, but not for a close-up to open or for the clock
  // to count a second. Tests that look at those wait longer themselves.
  s.run("tap loadbtn\nwait 250");
}

TEST(SaveGame, ContinueAfterTheFirstArrowShowsTheArrowsWithOneLeft) {
  Session s;
  inRoom(s);
  // The values have to agree, or the loader corrects them: two arrows are bought and one is shot,
  // which leaves 2 - 1 = 1.
  s.run("give 1\ngive 18\nset MyVar.arrow1_hit true\nset MyVar.arrowCount 1");
  // A good whose price the taken coins cannot cover is dropped on loading, so coins are marked as
  // taken to pay for the arrows.
  for (int n = 1; n <= 10; ++n) s.run("set MyVar.coin" + std::to_string(n) + "_taken true");
  saveAndContinue(s);
  json d = s.dump();
  EXPECT_EQ(d["MyVar"]["arrowCount"], 1.0);
  // The newest item comes first: 1 was given before 18, so the strip reads 18, 1. That is why item
  // 18 must stand at the x of the first slot, nn0, in the next check.
  EXPECT_EQ(d["root"]["array"], json::array({18, 1}));
  EXPECT_EQ(s.probe("pannals.content.md18")["x"], s.probe("pannals.content.nn0")["x"]);
  EXPECT_EQ(s.probe("pannals.content.md18.gtxt")["text"], "1");
  EXPECT_EQ(s.probe("called3")["label"], "empty");
}

TEST(SaveGame, ContinueWithOneClueHoldsItInTheClueBook) {
  Session s;
  inRoom(s);
  // Clue1_clicked goes with the entry 2 in the list. The count leaves out the empty text that ends
  // the list: two entries, one clue.
  s.run("set MyVar.Clue1_clicked true\nset MyVar.clueArr [2, \"\"]\nset MyVar.CbookCount 1");
  saveAndContinue(s);
  json d = s.dump();
  EXPECT_EQ(d["MyVar"]["clueArr"], json::array({2, ""}));
  EXPECT_EQ(d["MyVar"]["CbookCount"], 1);
  s.run("tap cbook");
  EXPECT_EQ(s.probe("cred.pp")["frame"], 2);
}

TEST(SaveGame, ContinueWithAFocusedCloseUpFocusesItAgain) {
  Session s;
  inRoom(s);
  s.run("tap view_a.m2\nwait 1500");
  ASSERT_EQ(s.dump()["MyVar"]["TopCount"], 2);
  saveAndContinue(s);
  // The focus is opened again after the load, which takes as long as the first opening did, so the
  // frame is checked only after the same 1500 ms.
  s.run("wait 1500");
  json d = s.dump();
  EXPECT_EQ(d["MyVar"]["TopCount"], 2);
  EXPECT_TRUE(d["MyVar"]["HitClip"]);
  EXPECT_EQ(s.probe("view_a.m2")["frame"], 2);
  EXPECT_FALSE(s.probe("Left_btn")["visible"]);
}

TEST(SaveGame, ContinueRestoresCoinsClockAndScoreAndSkipsTheMapIntro) {
  Session s;
  inRoom(s);
  // The flags are set along with CoinCount because the loader counts the coins from their flags:
  // four taken and nothing bought gives 4.
  for (int n = 1; n <= 4; ++n) s.run("set MyVar.coin" + std::to_string(n) + "_taken true");
  // The score grows by 7 a second, so 125 seconds go with 125 * 7 = 875. The clock shows the same
  // 125 as 2 * 60 + 5, or 02:05.
  s.run("set MyVar.CoinCount 4\nset root.timerunss 125\nset root.score 875\nwait 100");
  saveAndContinue(s);
  json d = s.dump();
  EXPECT_EQ(s.probe("ctxt")["frame"], 4);
  EXPECT_EQ(s.probe("tmt.timer_txt")["text"], "02:05");
  EXPECT_FALSE(s.probe("Gmap")["visible"]);
  s.run("wait 1000");
  // One more second has been counted since the continue: 126 * 7 = 882. A clock that did not run
  // again would leave 875.
  EXPECT_EQ(s.dump()["root"]["score"], 882);
}

// The game after a continue is played on, then play on the next start asks
// and, confirmed, starts afresh: nothing of the old game leaks in.
TEST(SaveGame, PlayAfterAContinueStartsAFreshGame) {
  Session s;
  inRoom(s);
  s.run("give 1\nset root.timerunss 300");
  saveAndContinue(s);
  s.run("key a\nrestart");
  s.toTitle();
  s.run("tap play_btn");
  ASSERT_TRUE(s.probe("newpop")["visible"]);
  s.run("tap newpop.newBtn");
  // The store must be empty as soon as the new game is confirmed, before the story page, so that
  // ending the process there cannot bring the old game back.
  EXPECT_TRUE(s.dump()["store"].empty());
  s.run("wait " + std::to_string(kStoryMs) + "\ntap story.next_btn\nwait 500");
  json d = s.dump();
  EXPECT_EQ(d["label"], "main");
  EXPECT_EQ(d["root"]["array"], json::array());
  EXPECT_FALSE(d["MyVar"]["axe_taken"]);
  // Only 500 ms have passed since the story page, less than the first second of the clock. The old
  // game's 300 would show here if it had leaked in.
  EXPECT_EQ(d["root"]["timerunss"], 0);
  EXPECT_TRUE(s.probe("Gmap")["visible"]);  // the map intro plays again
}

// --- a take and the end of the game at any moment after it ---

void enterKitchen(Session& s) {
  // Two moves to the left lead from main over f1 to f2. Each wait outlasts the fade of a move,
  // during which input is locked.
  inRoom(s);
  s.run("tap Left_btn\nwait 600\ntap Left_btn\nwait 600");
}

// The newspaper taken and the game killed at once, mid-flight or after:
// the continue holds it once, in the strip, and the kitchen no longer offers it.
class KilledAfterATake : public ::testing::TestWithParam<int> {};

TEST_P(KilledAfterATake, ContinuesWithTheItemOnceAndNoPickup) {
  Session s;
  enterKitchen(s);
  // saveAndContinue is not used here because its key press would save the game. Nothing but the
  // take itself may have put the newspaper, item 4, in the store.
  s.run("press view_c.sk\nrelease\nwait " + std::to_string(GetParam()) + "\nrestart");
  s.toTitle();
  s.run("tap loadbtn\nwait 250");
  json d = s.dump();
  EXPECT_EQ(d["label"], "f2");
  EXPECT_EQ(d["root"]["array"], json::array({4}));
  EXPECT_TRUE(d["MyVar"]["newspaper_taken"]);
  // The pickup may be gone or merely hidden. When it does not exist, the && skips the probe.
  EXPECT_FALSE(s.exists("view_c.sk") && bool(s.probe("view_c.sk")["visible"]));
}

// With 0 the process ends right after the release, with 200 while the item is still in flight, and
// with 2000 after it has landed.
INSTANTIATE_TEST_SUITE_P(AnyMoment, KilledAfterATake, ::testing::Values(0, 200, 2000));

// A use between two takes: the second take's save records the first item
// gone, so the continue neither loses the new item nor brings the used one back.
TEST(SaveGame, ATakeAfterAUseSavesTheUseToo) {
  Session s;
  inRoom(s);
  s.run("give 1\nset MyVar.axe_hit true");
  s.root().PanelSpliceFun(1);  // the axe used up, not yet saved
  s.run("tap Left_btn\nwait 600\ntap Left_btn\nwait 600\npress view_c.sk\nrelease\nrestart");
  s.toTitle();
  s.run("tap loadbtn\nwait 250");
  json d = s.dump();
  // Item 1 back in the list would mean the take saved an old order, and a missing 4 that it saved
  // too early. The axe_hit check below shows that the flags are saved along with the order.
  EXPECT_EQ(d["root"]["array"], json::array({4}));
  EXPECT_TRUE(d["MyVar"]["axe_hit"]);
}

// --- the loader on bad values ---

struct BadValue {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique in the table.
  const char* name;
  std::vector<std::pair<std::string, Value>> keys;  // over a good game in room 2
  // When false, the title must offer no continue, and the test ends there without reading field
  // and expected.
  bool continues;
  const char* field;  // a dotted dump key and what it loads as
  json expected;
};

class Loader : public ::testing::TestWithParam<BadValue> {};

// Writes a good game straight into the store, lays the bad keys over it, restarts and continues by
// taps, so the values pass through the real loader.
TEST_P(Loader, BadValueTakesItsDefaultNeverACrash) {
  const BadValue& c = GetParam();
  Session s;
  eng::KeyValueStore& so = s.root().store();
  so.set("lastFrame", Value(int32_t(5)));
  so.set("mapstart", Value(true));
  // Set after the good values, so a row can replace lastFrame itself, as the room cases do.
  for (const auto& [k, v] : c.keys) so.set(k, v);
  so.flush();
  s.run("restart");
  s.toTitle();
  EXPECT_EQ(bool(s.probe("loadbtn")["visible"]), c.continues);
  if (!c.continues) return;
  // Together 3250 ms, in which a clock that starts from 0 counts 3 seconds. The rows with unusable
  // seconds expect that 3.
  s.run("tap loadbtn\nwait 250\nwait 3000");
  json d = s.dump();
  EXPECT_EQ(d["label"], "f1");
  json got = d;
  // Walks down the dump one part of the name at a time. For root.array the first pass takes root,
  // up to the dot at 4, and the second takes array from 5 to the end. There find gives npos, which
  // ends the loop, so a name without a dot works too.
  for (std::size_t at = 0, dot = 0; dot != std::string::npos; at = dot + 1) {
    dot = std::string(c.field).find('.', at);
    got = got[std::string(c.field).substr(at, dot - at)];
  }
  EXPECT_EQ(got, c.expected) << c.field;
  // Whatever the values, the clue book agrees with itself and the strip
  // holds no id twice.
  EXPECT_EQ(d["MyVar"]["CbookCount"], int(d["MyVar"]["clueArr"].size()) - 1);
  EXPECT_EQ(d["MyVar"]["clueArr"].back(), "");
  std::vector<int> ids = d["root"]["array"];
  // adjacent_find sees only neighbours, so equal ids have to be brought together first. The order
  // in d stays as loaded.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

// Takes Values rather than ints, so that one list can mix numbers with text, as
// OrderWithUnknownIds does.
Value ids(std::initializer_list<Value> l) {
  return Value(ValueList(l));
}

// The first `n` coins taken, and more keys.
std::vector<std::pair<std::string, Value>> withCoins(int n, std::vector<std::pair<std::string, Value>> keys) {
  // The coin flags go after the row's own keys and are set in that order, so for a coin named in
  // both the flag from here wins.
  for (int k = 1; k <= n; ++k) keys.emplace_back("coin" + std::to_string(k) + "_taken", true);
  return keys;
}
// Each ordered comparison with NaN is false, so a range check that only asks for too small or too
// large would let it through. The row expects the two arrows bought.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Rows differ from the good game in a few keys and expect what the rest of the store supports, not
// always zero. Rooms 3 and 8 lie just outside the range, and 5.0 is refused for its type although
// it equals room f1's number. In the order, unknown ids and repeats fall out, used items go, and a
// taken item that is missing is added at the end: 1 with the net taken becomes 1, 8. Counts follow
// the flags: 50 coins with two taken become 2, and two arrows with one shot become 1.
INSTANTIATE_TEST_SUITE_P(
    Table, Loader,
    ::testing::Values(
        BadValue{"RoomBelowTheRooms", {{"lastFrame", Value(int32_t(3))}}, false, "", {}},
        BadValue{"RoomAfterTheRooms", {{"lastFrame", Value(int32_t(8))}}, false, "", {}},
        BadValue{"RoomAsText", {{"lastFrame", Value("f1")}}, false, "", {}},
        BadValue{"RoomAsReal", {{"lastFrame", Value(5.0)}}, false, "", {}},
        BadValue{"OrderWithRepeats",
                 {{"array", ids({int32_t(9), int32_t(9), int32_t(1)})},
                  {"spray_taken", true},
                  {"axe_taken", true}},
                 true,
                 "root.array",
                 json::array({9, 1})},
        BadValue{"OrderWithUnknownIds",
                 {{"array", ids({int32_t(0), int32_t(20), Value("x"), int32_t(-3), int32_t(1)})}},
                 true,
                 "root.array",
                 json::array({1})},
        BadValue{"OrderNotAList", {{"array", Value(int32_t(4))}}, true, "root.array", json::array()},
        BadValue{"OrderHoldsAUsedItem",
                 {{"array", ids({int32_t(5)})}, {"knife_taken", true}, {"knife_hit", true}},
                 true,
                 "root.array",
                 json::array()},
        BadValue{"TakenItemMissingFromTheOrder",
                 {{"array", ids({int32_t(1)})}, {"axe_taken", true}, {"net_taken", true}},
                 true,
                 "root.array",
                 json::array({1, 8})},
        BadValue{
            "OrderItemWithoutItsTake", {{"array", ids({int32_t(4)})}}, true, "MyVar.newspaper_taken", true},
        BadValue{"ClueListWithoutTheEmptyText",
                 {{"Clue1_clicked", true}, {"clueArr", ids({int32_t(2)})}, {"CbookCount", int32_t(1)}},
                 true,
                 "MyVar.clueArr",
                 json::array({2, ""})},
        BadValue{"ClueListWithRepeatsAndStrangers",
                 {{"Clue1_clicked", true}, {"clueArr", ids({int32_t(2), int32_t(2), int32_t(7), Value("")})}},
                 true,
                 "MyVar.clueArr",
                 json::array({2, ""})},
        BadValue{"ClueCountDisagrees",
                 {{"clueArr", ids({Value("")})}, {"CbookCount", int32_t(2)}},
                 true,
                 "MyVar.CbookCount",
                 0},
        BadValue{"ClueHeldAfterItsLockOpened",
                 {{"Clue1_clicked", true}, {"Clue1_used", true}, {"clueArr", ids({int32_t(2), Value("")})}},
                 true,
                 "MyVar.clueArr",
                 json::array({""})},
        BadValue{"HugeCoinCount", {{"CoinCount", int32_t(1000000)}}, true, "MyVar.CoinCount", 0},
        BadValue{"CoinCountAgainstItsCoins",
                 {{"CoinCount", int32_t(50)}, {"coin3_taken", true}, {"coin9_taken", true}},
                 true,
                 "MyVar.CoinCount",
                 2},
        BadValue{"GoodBoughtWithCoinsNeverTaken",
                 {{"bow_taken", true}, {"array", ids({int32_t(19)})}},
                 true,
                 "root.array",
                 json::array()},
        BadValue{"ArrowsNaN",
                 withCoins(10, {{"arrows_taken", true}, {"array", ids({int32_t(18)})}, {"arrowCount", kNaN}}),
                 true, "MyVar.arrowCount", 2.0},
        BadValue{
            "ArrowsHuge",
            withCoins(10, {{"arrows_taken", true}, {"array", ids({int32_t(18)})}, {"arrowCount", 1e300}}),
            true, "MyVar.arrowCount", 2.0},
        BadValue{"ArrowsWithoutTheirPurchase", {{"arrowCount", 2.0}}, true, "MyVar.arrowCount", 0.0},
        BadValue{"ArrowsAgainstTheShots",
                 {{"arrows_taken", true}, {"arrow1_hit", true}, {"arrowCount", 2.0}},
                 true,
                 "MyVar.arrowCount",
                 1.0},
        BadValue{"NegativeSeconds",
                 {{"timerunss", int32_t(-5)}, {"score", int32_t(-35)}},
                 true,
                 "root.timerunss",
                 3},
        BadValue{"SecondsTheScoreCannotCount",
                 {{"timerunss", std::numeric_limits<int32_t>::max()}},
                 true,
                 "root.timerunss",
                 3},
        BadValue{"ClockTextNotFigures",
                 {{"timerunss", int32_t(61)}, {"min", Value("lots")}},
                 true,
                 "root.min",
                 "01"},
        BadValue{"FocusOnNoCloseUp", {{"TopCount", int32_t(9)}, {"opens", true}}, true, "MyVar.TopCount", 0},
        BadValue{"FlagAsNumber", {{"line_seen", Value(int32_t(1))}}, true, "MyVar.line_seen", false},
        BadValue{"WonWithoutTheLastArrow", {{"gameStatus", true}}, true, "root.gameStatus", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_game
