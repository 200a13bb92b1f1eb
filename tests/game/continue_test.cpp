// Continuing a saved game from the title screen.
#include "session.hpp"

#include "game/state/my_var.hpp"

namespace testing_game {
namespace {

using eng::Value;
using eng::ValueList;

// A game saved in room 2 after 61 seconds, with the map intro seen.
void saveAGame(eng::KeyValueStore& so) {
  so.set("lastFrame", Value(int32_t(5)));
  so.set("timerunss", Value(int32_t(61)));
  so.set("score", Value(int32_t(427)));
  so.set("min", Value("01"));
  so.set("sec", Value("01"));
  so.set("mapstart", Value(true));
  so.set("CoinCount", Value(int32_t(3)));
  so.set("coin2_taken", Value(true));
  so.set("arrowCount", Value(1.0));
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
  s.run("tap play_btn\nrestart");
  s.toTitle();
  EXPECT_FALSE(s.probe("loadbtn")["visible"]);
}

}  // namespace
}  // namespace testing_game

#include <filesystem>
#include <fstream>

namespace testing_game {
namespace {

// A save file cut off mid-way and hand-edited: the good keys still load, a
// value of the wrong type takes its default, and nothing crashes.
TEST(Continue, DamagedSaveFileKeepsWhatIsGoodAndDefaultsTheRest) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "trelvane-damaged-save";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "trelvane.json") << R"({"lastFrame":{"t":"i","v":5},"timerunss":{"t":"s","v":"lots"},)"
                                       << R"("mapstart":{"t":"b","v":true},"score":{"t":"i","v":)";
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

}  // namespace
}  // namespace testing_game
