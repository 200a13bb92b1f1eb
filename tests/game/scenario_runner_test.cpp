// The scenario runner's own contract: paths, errors and exit codes.
#include "session.hpp"

namespace testing_game {
namespace {

struct BadLine {
  const char* line;
  int code;
};

void PrintTo(const BadLine& b, std::ostream* os) { *os << "'" << b.line << "'"; }

class ScenarioErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioErrors, StopTheRunWithTheirCode) {
  Session s;
  EXPECT_EQ(s.code(GetParam().line), GetParam().code) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Runner, ScenarioErrors,
                         ::testing::Values(BadLine{"tap no_such_clip", 2}, BadLine{"jump 3", 2},
                                           BadLine{"wait soon", 2}, BadLine{"wait", 2},
                                           BadLine{"tapxy 10", 2}, BadLine{"probe loader.nothing", 2},
                                           BadLine{"expect label playpage", 1},
                                           BadLine{"expect root.nothing 1", 2},
                                           BadLine{"network maybe", 2}));

TEST(ScenarioRunner, CommentsAndBlankLinesAreSkipped) {
  Session s;
  EXPECT_LT(s.code("# a comment"), 0);
  EXPECT_LT(s.code("   "), 0);
  EXPECT_LT(s.code("wait 10 # ten"), 0);
  EXPECT_EQ(s.dump()["t"], 10);
}

TEST(ScenarioRunner, ClassNameSegmentFindsTheFirstDescendantOfThatClass) {
  Session s;
  s.toStory();
  s.run("wait " + std::to_string(kStoryMs));
  EXPECT_EQ(s.probe("Symbol206_54.next_btn")["class"], s.probe("story.next_btn")["class"]);
  s.run("tap Symbol206_54.next_btn\nwait 450\nexpect label main\nexpect root.once true");
}

TEST(ScenarioRunner, SoundsAreReportedOnceInTheOrderHeard) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\ntap Right_btn\ntap Right_btn");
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

TEST(ScenarioRunner, SameSeedReplaysIdentically) {
  Session a(std::nullopt, 7), b(std::nullopt, 7);
  for (Session* s : {&a, &b}) s->toRoom1();
  json da = a.dump(), db = b.dump();
  EXPECT_EQ(da, db);
}

}  // namespace
}  // namespace testing_game
