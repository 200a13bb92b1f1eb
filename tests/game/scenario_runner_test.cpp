// The scenario runner's own contract: paths, errors and exit codes.
#include "session.hpp"

#include <filesystem>

#include "../platform/temp_dir.hpp"

namespace testing_game {
namespace {

// The codes split two kinds of failure: 1 for an expectation that was read and does not hold, 2
// for a line the runner cannot carry out. A negative result means that the run goes on.
struct BadLine {
  const char* line;
  int code;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine;
// without it a failure would show the struct as raw bytes.
void PrintTo(const BadLine& b, std::ostream* os) {
  *os << "'" << b.line << "'";
}

class ScenarioErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioErrors, StopTheRunWithTheirCode) {
  // Each row gets a fresh session, still on the loader at time zero. That is why "expect label
  // playpage" fails with 1, and why a row that needs the room screen is refused.
  Session s;
  EXPECT_EQ(s.code(GetParam().line), GetParam().code) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Runner, ScenarioErrors,
    ::testing::Values(
        // Commands and their words
        BadLine{"jump 3", 2}, BadLine{"tap", 2}, BadLine{"tap loader extra", 2}, BadLine{"release now", 2},
        BadLine{"dump all", 2}, BadLine{"quit now", 2}, BadLine{"close now", 2}, BadLine{"restart 2", 2},
        BadLine{"key", 2}, BadLine{"tapxy 10", 2}, BadLine{"tapxy 10 ten", 2}, BadLine{"network maybe", 2},
        BadLine{"tap no_such_clip", 2}, BadLine{"probe loader.nothing", 2},
        // The clock: a wait must end, and soon
        BadLine{"wait soon", 2}, BadLine{"wait", 2}, BadLine{"wait -5", 2}, BadLine{"wait 1e20", 2},
        BadLine{"wait inf", 2}, BadLine{"wait nan", 2}, BadLine{"wait 86400001", 2},
        // Frames and labels that the clip does not have
        BadLine{"goto loader nowhere", 2}, BadLine{"play loader nowhere", 2}, BadLine{"goto loader 0", 2},
        BadLine{"play loader 100000", 2}, BadLine{"goto loader 1.5", 2}, BadLine{"goto loader", 2},
        BadLine{"goto nothing 1", 2},
        // Expectations
        BadLine{"expect label playpage", 1}, BadLine{"expect root.nothing 1", 2},
        BadLine{"expect root.score [1,", 2}, BadLine{"expect label \"main", 2}, BadLine{"expect label", 2},
        // give: an item id, on the room screen
        BadLine{"give", 2}, BadLine{"give 0", 2}, BadLine{"give 20", 2}, BadLine{"give 1.5", 2},
        BadLine{"give axe", 2}, BadLine{"give 1 2", 2}, BadLine{"give 3", 2},
        // set: a field of the root or the registry, and a value of its kind
        BadLine{"set MyVar.nothing 1", 2}, BadLine{"set store.lastFrame 3", 2}, BadLine{"set t 5", 2},
        BadLine{"set root.blow 1", 2}, BadLine{"set MyVar.CoinCount", 2},
        BadLine{"set MyVar.cutter_hit 1", 2}, BadLine{"set MyVar.cutter_hit yes", 2},
        BadLine{"set MyVar.CoinCount true", 2}, BadLine{"set MyVar.CoinCount 2.5", 2},
        BadLine{"set MyVar.CoinCount 99999999999", 2}, BadLine{"set MyVar.CoinCount [22", 2},
        BadLine{"set root.min 5", 2}, BadLine{"set root.array [1, \"x\"]", 2},
        BadLine{"set root.array 13", 2}, BadLine{"set MyVar.clueArr [{}]", 2},
        BadLine{"set MyVar.arrowCount \"2\"", 2}));

// A press goes where a finger would put it: on the clip that covers the
// aimed one, the runner stops and names what was really under the finger.
TEST(ScenarioRunner, PressOnACoveredClipFailsNamingWhatItLandedOn) {
  for (const char* cmd : {"tap", "press"}) {
    Session s;
    s.toRoom1();
    // The 5200 ms outlast the map intro, which holds the input lock; a tap before that would reach
    // nothing and the panel would not open.
    s.run("wait 5200\ntap mute_btn\nwait 300");  // the sound panel now covers its button
    // The path resolves and only the landing is wrong, so the code is 1, not the 2 of an unknown
    // clip.
    EXPECT_EQ(s.code(std::string(cmd) + " mute_btn"), 1) << cmd;
    EXPECT_NE(s.errors().find(std::string(cmd) + " mute_btn landed on mute_bg"), std::string::npos)
        << s.errors();
    s.run("tap mute_bg.cls\nwait 900");  // inside the panel is the panel
    EXPECT_FALSE(s.dump()["root"]["mutStart"]);
  }
}

TEST(ScenarioRunner, PressThatNothingTakesGoesOn) {
  Session s;
  s.toRoom1();
  // No wait follows the tap, so the panel is still moving and the lock is on. The second tap then
  // meets no clip at all, which, unlike a covering clip, is no failure.
  s.run("wait 5200\ntap mute_btn");
  ASSERT_TRUE(s.dump()["locked"]);  // the panel slides in
  EXPECT_LT(s.code("tap mute_btn"), 0);
}

// The test aid `give`: an item as a take leaves it, without its flight.
struct GiveCase {
  int id;
  const char* flag;
};

void PrintTo(const GiveCase& g, std::ostream* os) {
  *os << "item " << g.id;
}

class Give : public ::testing::TestWithParam<GiveCase> {};

TEST_P(Give, SetsTheTakenFlagAndPutsTheItemInSlot0WithoutWritingTheStore) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  // A dump also empties the list of sounds, so the later check of sounds covers the give alone.
  const json before = s.dump();
  ASSERT_FALSE(before["MyVar"][GetParam().flag]);
  const std::string item = "pannals.content.md" + std::to_string(GetParam().id);
  s.run("give " + std::to_string(GetParam().id));
  // No time passes between the give and this dump, so an item still in flight would fail the
  // position checks below.
  json d = s.dump();
  EXPECT_TRUE(d["MyVar"][GetParam().flag]);
  EXPECT_EQ(d["root"]["array"], json::array({GetParam().id}));
  EXPECT_EQ(d["store"], before["store"]);
  EXPECT_EQ(d["sounds"], json::array());
  EXPECT_FALSE(d["locked"]);
  json at = s.probe(item), slot = s.probe("pannals.content.nn0");
  EXPECT_EQ(at["x"], slot["x"]);
  EXPECT_EQ(at["y"], slot["y"]);
  EXPECT_EQ(at["scaleX"], 1);
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_EQ(s.code("give " + std::to_string(GetParam().id)), 2);  // never taken twice
}

INSTANTIATE_TEST_SUITE_P(Runner, Give,
                         ::testing::Values(GiveCase{1, "axe_taken"}, GiveCase{4, "newspaper_taken"},
                                           GiveCase{10, "cat_taken3"}, GiveCase{13, "cutter_taken"},
                                           GiveCase{19, "bow_taken"}),
                         [](const auto& info) { return "Item" + std::to_string(info.param.id); });

TEST(ScenarioRunner, GiveStacksNewestFirstOnTheFirstSlotsAndTheItemsAnswerTaps) {
  Session s;
  s.toRoom1();
  // Scroll the shelf off its first page; the assert on -321 makes sure of it, so that x being 0
  // later shows that give scrolls it back.
  s.run("wait 5200\ntap pannals.mov_up1\nwait 2100");
  ASSERT_EQ(s.probe("pannals.content")["x"], -321);
  // Given in the order 13, 4, 1, the list reads 1, 4, 13: a new item goes in at the front and
  // pushes the others one slot on.
  s.run("give 13\ngive 4\ngive 1");
  EXPECT_EQ(s.dump()["root"]["array"], json::array({1, 4, 13}));
  EXPECT_EQ(s.probe("pannals.content")["x"], 0);
  const int ids[] = {1, 4, 13};
  for (int k = 0; k < 3; ++k) {
    json item = s.probe("pannals.content.md" + std::to_string(ids[k]));
    json slot = s.probe("pannals.content.nn" + std::to_string(k));
    EXPECT_EQ(item["x"], slot["x"]) << "slot " << k;
    EXPECT_EQ(item["y"], slot["y"]) << "slot " << k;
  }
  s.run("tap pannals.content.md13");
  EXPECT_EQ(s.probe("called3")["frame"], 13);
}

TEST(ScenarioRunner, GiveArrowsComesWithTwoToShoot) {
  Session s;
  s.toRoom1();
  // There is no wait for the map intro here: give works under the input lock, where a tap would
  // not.
  s.run("give 18");
  EXPECT_EQ(s.dump()["MyVar"]["arrowCount"], 2);
  EXPECT_EQ(s.probe("pannals.content.md18.gtxt")["text"], "2");
}

// The test aid `set`: one field of the dump, by its dotted name.
struct SetCase {
  const char* line;
  const char* group;
  const char* field;
  // Held as JSON so that one table can mix booleans, numbers, text, lists and an object. The
  // comparison minds the kind: the text "07" does not equal the number 7.
  json value;
};

void PrintTo(const SetCase& c, std::ostream* os) {
  *os << "'" << c.line << "'";
}

class Set : public ::testing::TestWithParam<SetCase> {};

TEST_P(Set, WritesTheFieldThatTheDumpShows) {
  Session s;
  const json before = s.dump();
  s.run(GetParam().line);
  json d = s.dump();
  EXPECT_EQ(d[GetParam().group][GetParam().field], GetParam().value);
  EXPECT_EQ(d["store"], before["store"]);
  // Put the old value back into the new dump; if set touched another field of either group, a
  // comparison below fails. For root.blow.color the whole blow object is put back, and the value
  // in the table checks that blurX and blurY stayed 5.
  d[GetParam().group][GetParam().field] = before[GetParam().group][GetParam().field];
  EXPECT_EQ(d["MyVar"], before["MyVar"]) << "only the one field changes";
  EXPECT_EQ(d["root"], before["root"]) << "only the one field changes";
}

INSTANTIATE_TEST_SUITE_P(
    Runner, Set,
    ::testing::Values(SetCase{"set MyVar.cutter_hit true", "MyVar", "cutter_hit", true},
                      SetCase{"set MyVar.coin5_taken true", "MyVar", "coin5_taken", true},
                      SetCase{"set MyVar.CoinCount 22", "MyVar", "CoinCount", 22},
                      SetCase{"set MyVar.arrowCount 1", "MyVar", "arrowCount", 1},
                      SetCase{"set MyVar.clueArr [3, \"\"]", "MyVar", "clueArr", json::array({3, ""})},
                      SetCase{"set root.timerunss 59", "root", "timerunss", 59},
                      SetCase{"set root.min \"07\"", "root", "min", "07"},
                      SetCase{"set root.array [13, 4]", "root", "array", json::array({13, 4})},
                      SetCase{"set root.blow.color 255", "root", "blow",
                              json{{"color", 255}, {"blurX", 5}, {"blurY", 5}}}));

TEST(ScenarioRunner, SetValuesAreTheOnesTheGameGoesOnFrom) {
  Session s;
  s.toRoom1();
  // One tick of the clock falls within the 1000 ms: 59 becomes 60, and the text rolls over to
  // 01:00.
  s.run("set root.timerunss 59\nwait 1000");
  EXPECT_EQ(s.dump()["root"]["timerunss"], 60);
  EXPECT_EQ(s.probe("tmt.timer_txt")["text"], "01:00");
}

TEST(ScenarioRunner, CommentsAndBlankLinesAreSkipped) {
  Session s;
  EXPECT_LT(s.code("# a comment"), 0);
  EXPECT_LT(s.code("   "), 0);
  EXPECT_LT(s.code("wait 10 # ten"), 0);
  // Only the wait moves the clock, so t is 10: comments and blank lines take no virtual time.
  EXPECT_EQ(s.dump()["t"], 10);
}

TEST(ScenarioRunner, ClassNameSegmentFindsTheFirstDescendantOfThatClass) {
  Session s;
  s.toStory();
  s.run("wait " + std::to_string(kStoryMs));
  EXPECT_EQ(s.probe("Symbol206_54.next_btn")["class"], s.probe("story.next_btn")["class"]);
  // Entering the room this way proves that the class path reaches the live button, not merely one
  // of the same class.
  s.run("tap Symbol206_54.next_btn\nwait 450\nexpect label main\nexpect root.once true");
}

TEST(ScenarioRunner, SoundsAreReportedOnceInTheOrderHeard) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\ntap Right_btn\ntap Right_btn");
  // Two equal sounds give two entries: repeats are kept, not merged.
  EXPECT_EQ(s.dump()["sounds"], json::array({"Button", "Button"}));
  EXPECT_EQ(s.dump()["sounds"], json::array());
}

TEST(ScenarioRunner, RestartKeepsOnlyWhatWasMadeDurable) {
  Session s;
  s.toRoom1();  // the room entry writes lastFrame without making it durable
  s.run("restart");
  EXPECT_TRUE(s.dump()["store"].empty());
  s.toTitle();
  EXPECT_FALSE(s.probe("loadbtn")["visible"]);
}

// The walkthrough's scenario names its pictures by relative paths: with a
// shots folder they land inside it, and a quick run draws none at all.
TEST(ScenarioRunner, ShotsGoInsideTheShotsFolderOrNowhere) {
  testing_platform::TempDir dir;
  // The working directory belongs to the whole process, so it is kept here and put back below.
  // Moving it into the temporary folder makes a picture written to the wrong place show up there,
  // where the last two checks look.
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  {
    Session s;
    s.host().setShots((dir.path() / "pics").string(), false);
    // The relative path goes below pics, with its steps folder made on the way; the absolute path
    // is used as it is.
    s.run("shot steps/01.png\nshot " + (dir.path() / "abs.png").string());
    s.host().setShots(std::nullopt, true);
    s.run("shot skipped.png");
  }
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "pics/steps/01.png"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "abs.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "skipped.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "steps"));
}

TEST(ScenarioRunner, SameSeedReplaysIdentically) {
  // Both sessions take the same seed and the same steps, so the whole dumps can be compared, not
  // just chosen fields.
  Session a(std::nullopt, 7), b(std::nullopt, 7);
  for (Session* s : {&a, &b}) s->toRoom1();
  json da = a.dump(), db = b.dump();
  EXPECT_EQ(da, db);
}

}  // namespace
}  // namespace testing_game
