// Moving between the rooms with the side arrows.
#include "session.hpp"

#include <algorithm>

#include "game/state/my_var.hpp"

namespace testing_game {
namespace {

struct Move {
  const char* from;
  const char* arrow;
  const char* to;
};

void PrintTo(const Move& m, std::ostream* os) {
  *os << m.from << " " << m.arrow;
}

class ArrowTable : public ::testing::TestWithParam<Move> {};

// Walks from room 1 along the chain to the room of the case.
void walkTo(Session& s, const std::string& label) {
  for (const char* step : {"main", "f1", "f2", "f3"}) {
    if (label == step) return;
    s.run("tap Left_btn\nwait 600");
  }
}

TEST_P(ArrowTable, EachArrowLeadsWhereTheChainGoes) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  walkTo(s, GetParam().from);
  ASSERT_EQ(s.dump()["label"], GetParam().from);
  s.root().subtakeInv(1);
  s.run("wait 1300\ntap pannals.content.md1");
  ASSERT_EQ(s.probe("called3")["frame"], 1);
  s.run(std::string("tap ") + GetParam().arrow + "\nwait 600");
  EXPECT_EQ(s.probe("called3")["label"], "empty") << "every press clears the selection";
  json d = s.dump();
  EXPECT_EQ(d["label"], GetParam().to);
  EXPECT_EQ(d["sounds"].back(), "Button");
  EXPECT_FALSE(d["locked"]);
  EXPECT_FALSE(s.probe("BlackTween1")["visible"]);
}

INSTANTIATE_TEST_SUITE_P(Rooms, ArrowTable,
                         ::testing::Values(Move{"main", "Right_btn", "main"}, Move{"main", "Left_btn", "f1"},
                                           Move{"f1", "Right_btn", "main"}, Move{"f1", "Left_btn", "f2"},
                                           Move{"f2", "Right_btn", "f1"}, Move{"f2", "Left_btn", "f3"},
                                           Move{"f3", "Right_btn", "f2"}, Move{"f3", "Left_btn", "f2"}),
                         [](const auto& info) {
                           return std::string(info.param.from) + "_" + info.param.arrow;
                         });

bool expects(Session& s, const std::string& id) {
  const auto& art = s.game().stage().expectedArt();
  return std::find(art.begin(), art.end(), id) != art.end();
}

// The art of the screen to come is decoded while the one before is shown or
// behind the black of a move, never in a frame: each screen asks for it.
TEST(Navigation, EachScreenAsksAheadForTheArtOfTheNext) {
  Session s;
  s.run("wait 100");
  EXPECT_TRUE(expects(s, "screens/night_sky")) << "the loader, for the title";
  s.toStory();
  EXPECT_TRUE(expects(s, "rooms/hall")) << "the story page, for the hall";
  EXPECT_TRUE(expects(s, "hud/map_plan")) << "and the map intro the hall opens with";
  EXPECT_FALSE(expects(s, "hud/map_backdrop")) << "not the map panel, parked off the stage";
  s.run("wait " + std::to_string(kStoryMs) + "\ntap story.next_btn\nwait 5700");
  for (const auto& [arrow, art] : {std::pair{"Left_btn", "rooms/study"},
                                   {"Left_btn", "rooms/kitchen"},
                                   {"Left_btn", "rooms/gallery"},
                                   {"Right_btn", "rooms/kitchen"}}) {
    s.run(std::string("tap ") + arrow);
    EXPECT_TRUE(expects(s, art)) << arrow << " as the black begins";
    s.run("wait 600");
  }
}

TEST(Navigation, MoveBlacksOutThenFadesWithInputLockedAbout400ms) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\ntap Left_btn");
  json fade = s.probe("BlackTween1");
  EXPECT_TRUE(fade["visible"]);
  EXPECT_EQ(fade["alpha"], 1);
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait 250");
  EXPECT_EQ(s.dump()["label"], "f1");  // entered while the fade goes out
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait 200");
  EXPECT_FALSE(s.dump()["locked"]);
  EXPECT_FALSE(s.probe("BlackTween1")["visible"]);
  EXPECT_EQ(s.probe("BlackTween1")["alpha"], 1);
}

TEST(Navigation, ClueBookButtonShowsItsCluesLookAfterAMoveOnlyWithCluesHeld) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\ntap Left_btn\nwait 600");
  EXPECT_EQ(s.probe("cbook")["frame"], 1);
  s.root().myVar.CbookCount = 1;
  s.root().myVar.clueArr = {eng::Value(int32_t(2)), eng::Value("")};
  s.run("tap Left_btn\nwait 600");
  EXPECT_EQ(s.probe("cbook")["frame"], 2);
}

// What a move finds open over the room is closed behind the black.
TEST(Navigation, MoveClosesTheNewspaperAndTheClueBook) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  s.root().subtakeInv(4);
  s.run("wait 1300\ntap pannals.content.md4");
  ASSERT_EQ(s.probe("inerwind")["frame"], 2);
  s.run("tap Left_btn\nwait 600");
  EXPECT_EQ(s.dump()["label"], "f1");
  EXPECT_EQ(s.probe("inerwind")["frame"], 1);

  s.root().myVar.CbookCount = 1;
  s.root().myVar.clueArr = {eng::Value(int32_t(2)), eng::Value("")};
  s.run("tap cbook");
  ASSERT_EQ(s.probe("cred")["frame"], 2);
  s.run("tap Right_btn\nwait 600");
  EXPECT_EQ(s.dump()["label"], "main");
  EXPECT_EQ(s.probe("cred")["frame"], 1);
  EXPECT_EQ(s.probe("cbook")["frame"], 2);  // closed, with its clue still held
}

// Room 1's Right arrow leads nowhere and looks it; elsewhere both arrows
// look ready. Its press still clicks and clears the selection (table above).
TEST(Navigation, ArrowThatLeadsNowhereLooksDisabled) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  EXPECT_LT(float(s.probe("Right_btn")["alpha"]), 0.6f);
  EXPECT_EQ(s.probe("Left_btn")["alpha"], 1);
  for (const char* room : {"f1", "f2", "f3"}) {
    s.run("tap Left_btn\nwait 600");
    ASSERT_EQ(s.dump()["label"], room);
    EXPECT_EQ(s.probe("Right_btn")["alpha"], 1) << room;
  }
  s.run("tap Right_btn\nwait 600\ntap Right_btn\nwait 600\ntap Right_btn\nwait 600");
  ASSERT_EQ(s.dump()["label"], "main");
  EXPECT_LT(float(s.probe("Right_btn")["alpha"]), 0.6f);
}

// The map panel hides the room and any open close-up completely, taps
// included, while the clock stays in sight above it.
TEST(Navigation, MapPanelCoversTheCloseUpButNotTheClock) {
  Session s;
  s.toRoom1();
  s.run("wait 5200\ntap view_a.m1\nwait 1500");
  ASSERT_EQ(s.probe("view_a.m1")["frame"], 2);
  json close = s.probe("view_a.m1.mc.cls")["bounds"];
  json clock = s.probe("tmt")["bounds"];
  s.run("tap mapbtn.map1\nwait 600");
  ASSERT_EQ(s.probe("map1")["y"], 0);
  auto reached = [&](const json& b) {
    const eng::Vec2 p{float(b[0]) + float(b[2]) / 2, float(b[1]) + float(b[3]) / 2};
    std::string path;
    for (eng::Clip* c = s.game().stage().hitTest(p); c != nullptr; c = c->parent())
      path = c->name() + "/" + path;
    return path;
  };
  EXPECT_EQ(reached(close).find("m1"), std::string::npos) << reached(close);
  EXPECT_NE(reached(clock).find("tmt"), std::string::npos) << reached(clock);
  s.tapWhere("view_a.m1.mc.cls");  // where the close-up's own button was
  s.run("wait 600");
  EXPECT_EQ(s.probe("view_a.m1")["frame"], 2);
  EXPECT_EQ(s.probe("map1")["y"], 0);
}

// "You are here" marks the room the player is in, and the map agrees with
// the arrows: the room the Left arrow leads to lies left of the mark.
TEST(Navigation, MapMarksTheRoomThePlayerIsInAsTheArrowsWalkIt) {
  Session s;
  s.toRoom1();
  s.run("wait 5200");
  std::vector<float> marks;
  for (const char* room : {"main", "f1", "f2", "f3"}) {
    ASSERT_EQ(s.dump()["label"], room);
    s.run("tap mapbtn.map1\nwait 600");
    json b = s.probe("map1.here")["bounds"];
    marks.push_back(float(b[0]) + float(b[2]) / 2);
    s.run("tap map1.mclose\nwait 600\ntap Left_btn\nwait 600");
  }
  for (std::size_t r = 0; r + 1 < marks.size(); ++r) {
    EXPECT_LT(marks[r + 1], marks[r] - 40) << "room " << r + 2 << " lies left of room " << r + 1;
  }
}

// The intro picture only shows: close-ups open and the strip scrolls while
// the map still zooms and fades over the room.
TEST(Navigation, MapIntroLetsTapsThroughToTheRoom) {
  Session s;
  s.toRoom1();
  s.run("wait 1000");
  ASSERT_TRUE(s.probe("Gmap")["visible"]);
  s.run("tap view_a.m1\nwait 1500");
  EXPECT_EQ(s.probe("view_a.m1")["frame"], 2);
  EXPECT_TRUE(s.probe("Gmap")["visible"]);
}

}  // namespace
}  // namespace testing_game
