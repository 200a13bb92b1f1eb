// Continuing a saved game from the title screen.
#include "session.hpp"

#include "game/state/my_var.hpp"

namespace testing_game {
namespace {

using eng::Value;
using eng::ValueList;

// A game saved in room 2 after 61 seconds, with the map intro seen: 13
// coins taken, the arrows bought for 10 and one shot, the first clue sheet
// in the clue book.
void saveAGame(eng::KeyValueStore& so) {
  so.set("lastFrame", Value(int32_t(5)));
  so.set("timerunss", Value(int32_t(61)));
  so.set("score", Value(int32_t(427)));
  so.set("min", Value("01"));
  so.set("sec", Value("01"));
  so.set("mapstart", Value(true));
  so.set("CoinCount", Value(int32_t(3)));
  for (int n = 1; n <= 13; ++n) so.set("coin" + std::to_string(n) + "_taken", Value(true));
  so.set("arrows_taken", Value(true));
  so.set("arrow1_hit", Value(true));
  so.set("arrowCount", Value(1.0));
  so.set("array", Value(ValueList{Value(int32_t(18))}));
  so.set("Clue1_clicked", Value(true));
  so.set("clueArr", Value(ValueList{Value(int32_t(2)), Value("")}));
  so.set("CbookCount", Value(int32_t(1)));
  so.flush();
}

TEST(Continue, SavedGameIsOfferedAndContinuedInItsRoom) {
  Session s;
  saveAGame(s.root().store());
  s.run("restart");
  s.toTitle();
  ASSERT_TRUE(s.probe("loadbtn")["visible"]);
  s.run("tap loadbtn\nwait 150");
  EXPECT_EQ(s.dump()["label"], "playpage");  // 200 ms later
  s.run("wait 100");
  json d = s.dump();
  EXPECT_EQ(d["label"], "f1");
  EXPECT_TRUE(d["root"]["once"]);
  EXPECT_TRUE(d["root"]["gametimeStart"]);
  EXPECT_EQ(d["root"]["timerunss"], 61);
  EXPECT_EQ(d["MyVar"]["CoinCount"], 3);
  EXPECT_TRUE(d["MyVar"]["coin2_taken"]);
  EXPECT_EQ(d["MyVar"]["arrowCount"], 1.0);
  EXPECT_EQ(d["MyVar"]["clueArr"], json::array({2, ""}));
  EXPECT_EQ(s.probe("tmt.timer_txt")["text"], "01:01");
  EXPECT_EQ(s.probe("ctxt")["frame"], 3);
  EXPECT_FALSE(s.probe("Gmap")["visible"]);  // no second map intro
  EXPECT_FALSE(d["locked"]);
  // A game continued away from room 1 glows white until room 1 is entered.
  EXPECT_EQ(d["root"]["blow"]["color"], 0xFFFFFF);
  s.run("wait 2000");
  d = s.dump();
  EXPECT_EQ(d["root"]["timerunss"], 63);
  EXPECT_EQ(d["root"]["score"], 427 + 14);
}

TEST(Continue, StoreWithoutARoomOffersNoContinue) {
  Session s;
  s.root().store().set("timerunss", Value(int32_t(61)));
  s.root().store().set("lastFrame", Value(int32_t(0)));
  s.root().store().flush();
  s.run("restart");
  s.toTitle();
  EXPECT_FALSE(s.probe("loadbtn")["visible"]);
}

TEST(Continue, MissingKeysLoadAsDefaults) {
  Session s;
  s.root().store().set("lastFrame", Value(int32_t(6)));
  s.root().store().set("array", Value(ValueList{}));
  s.root().store().flush();
  s.run("restart");
  s.toTitle();
  s.run("tap loadbtn\nwait 250");
  json d = s.dump();
  EXPECT_EQ(d["label"], "f2");
  EXPECT_EQ(d["root"]["timerunss"], 0);
  EXPECT_EQ(d["MyVar"]["clueArr"], json::array({""}));
  EXPECT_EQ(s.probe("tmt.timer_txt")["text"], "00:00");
}

TEST(Continue, PlayingAfterASaveDestroysItAtOnce) {
  Session s;
  saveAGame(s.root().store());
  s.run("restart");
  s.toTitle();
  // Play asks first; going back keeps the saved game.
  s.run("tap play_btn");
  EXPECT_TRUE(s.probe("newpop")["visible"]);
  EXPECT_EQ(s.dump()["label"], "playpage");
  s.run("tap newpop.backBtn\nrestart");
  s.toTitle();
  EXPECT_TRUE(s.probe("loadbtn")["visible"]);
  EXPECT_FALSE(s.probe("newpop")["visible"]);
  // A new game destroys it at once.
  s.run("tap play_btn\ntap newpop.newBtn");
  EXPECT_EQ(s.dump()["label"], "instrcutionpage");
  s.run("restart");
  s.toTitle();
  EXPECT_FALSE(s.probe("loadbtn")["visible"]);
}

}  // namespace
}  // namespace testing_game

#include <filesystem>
#include <fstream>

namespace testing_game {
namespace {

// A hand-edited save file: the good keys still load, a value of the wrong
// type takes its default, and nothing crashes.
TEST(Continue, HandEditedSaveFileKeepsWhatIsGoodAndDefaultsTheRest) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "trelvane-edited-save";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "trelvane.json") << R"({"lastFrame":{"t":"i","v":5},"timerunss":{"t":"s","v":"lots"},)"
                                       << R"("mapstart":{"t":"b","v":true}})";
  Session s(dir.string());
  s.toTitle();
  ASSERT_TRUE(s.probe("loadbtn")["visible"]);
  s.run("tap loadbtn\nwait 250");
  json d = s.dump();
  EXPECT_EQ(d["label"], "f1");
  EXPECT_EQ(d["root"]["timerunss"], 0);
  EXPECT_EQ(s.probe("tmt.timer_txt")["text"], "00:00");
  EXPECT_FALSE(s.probe("Gmap")["visible"]);
  std::filesystem::remove_all(dir);
}

// A save file cut off mid-way is no game at all: half a game would continue
// with its later progress lost and its items in two places at once.
TEST(Continue, SaveFileCutOffMidWayOffersNoContinue) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "trelvane-cut-save";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "trelvane.json") << R"({"lastFrame":{"t":"i","v":5},"mapstart":{"t":"b","v":true},)"
                                       << R"("score":{"t":"i","v":)";
  Session s(dir.string());
  s.toTitle();
  EXPECT_FALSE(s.probe("loadbtn")["visible"]);
  EXPECT_TRUE(s.probe("play_btn")["visible"]);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace testing_game

#include "game/rooms/room_kit.hpp"

namespace testing_game {
namespace {

// What a focused close-up leaves in the game once its content stands open.
json focusState(Session& s, const std::string& closeUp) {
  json d = s.dump();
  json mc = s.probe(closeUp + ".mc");
  json state = {{"HitClip", d["MyVar"]["HitClip"]},   {"TopCount", d["MyVar"]["TopCount"]},
                {"opens", d["MyVar"]["opens"]},       {"locked", d["locked"]},
                {"frame", s.probe(closeUp)["frame"]}, {"mc", {mc["x"], mc["y"], mc["scaleX"], mc["alpha"]}}};
  for (const char* arrow : {"Right_btn", "Left_btn", "Up_btn", "Down_btn"})
    state[arrow] = s.probe(arrow)["visible"];
  return state;
}

// A game saved while the hall's brass box was focused, its content open
// (`opens` true) or not yet grown (`opens` false).
class ContinuedFocus : public ::testing::TestWithParam<bool> {};

TEST_P(ContinuedFocus, EndsExactlyAsAnOpeningByATapLeavesIt) {
  const bool opens = GetParam();
  const game::CloseUp& box = game::hall().closeUp(1);
  const int growMs = int(box.openSeconds * 1000);

  Session tapped;
  tapped.toRoom1();
  tapped.run("wait 5200\ntap view_a.m1\nwait " + std::to_string(50 + growMs + 50));
  const json expected = focusState(tapped, "view_a.m1");
  ASSERT_EQ(expected["TopCount"], 1);

  Session s;
  eng::KeyValueStore& so = s.root().store();
  so.set("lastFrame", Value(int32_t(4)));
  so.set("mapstart", Value(true));
  so.set("TopCount", Value(int32_t(1)));
  so.set("opens", Value(opens));
  so.flush();
  s.run("restart");
  s.toTitle();
  s.run("tap loadbtn\nwait 210");  // the room is shown 200 ms after the tap
  json d = s.dump();
  EXPECT_TRUE(d["MyVar"]["HitClip"]);
  // Growing, the content takes no taps; shown open at once, it does.
  EXPECT_EQ(d["locked"], !opens);
  s.run("wait " + std::to_string(growMs + 50));
  EXPECT_EQ(focusState(s, "view_a.m1"), expected);

  s.run("tap view_a.m1.mc.cls\nwait 300");
  d = s.dump();
  EXPECT_EQ(d["MyVar"]["TopCount"], 0);
  EXPECT_FALSE(d["MyVar"]["HitClip"]);
  EXPECT_FALSE(d["MyVar"]["opens"]);
  EXPECT_TRUE(s.probe("Left_btn")["visible"]);
}

INSTANTIATE_TEST_SUITE_P(Saved, ContinuedFocus, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ContentOpen" : "ContentGrowing"; });

}  // namespace
}  // namespace testing_game
