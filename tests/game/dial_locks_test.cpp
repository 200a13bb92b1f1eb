// The eleven dial code locks, one case per `Lock` row of the rooms, played
// through taps on the dials: the turns, the check, the opening with its
// extra step and reward, and what is kept (nothing) between showings.
#include <algorithm>
#include <string>
#include <vector>

#include "session.hpp"

#include "engine/stage.hpp"
#include "game/game.hpp"
#include "game/rooms/room_kit.hpp"
#include "game/state/my_var.hpp"
#include "platform/headless/headless_log.hpp"

namespace testing_game {
namespace {

using game::Flag;
using game::MyVar;

constexpr int kFrameMs = 1000 / 30;
constexpr int kTurnMs = 210;  // a squeeze and a release of 0.1 s each, and a little more

// One lock as its room declares it.
struct LockCase {
  const game::Room* room;
  int n;  // the close-up m<n> that holds it
  const game::CloseUp& row() const { return room->closeUp(n); }
  const game::Lock& lock() const { return *row().lock; }
  std::string closeUp() const { return std::string(room->instance) + "." + game::Room::closeUpName(n); }
  std::string dial(int d) const { return closeUp() + ".mc." + game::Lock::dialName(d); }
  int dials() const { return int(lock().code.size()); }
};

void PrintTo(const LockCase& c, std::ostream* os) {
  *os << c.lock().cls << " in " << c.closeUp();
}

std::vector<LockCase> locks(bool (*keep)(const game::Lock&) = nullptr) {
  std::vector<LockCase> out;
  for (const game::Room* room : game::rooms()) {
    for (int n = 1; n <= int(room->closeUps.size()); ++n) {
      const game::CloseUp& c = room->closeUp(n);
      if (c.lock && (keep == nullptr || keep(*c.lock))) out.push_back({room, n});
    }
  }
  return out;
}

std::string caseName(const LockCase& c) {
  return std::string(c.room->instance) + "_m" + std::to_string(c.n) + "_" + c.lock().cls;
}

// The registry's name of a flag, for `set` and the dump.
std::string nameOf(Flag f) {
  MyVar v;
  for (const MyVar::Field& field : v.fields()) {
    if (auto* b = std::get_if<bool*>(&field.ptr); b && *b == &(v.*f)) return field.name;
  }
  ADD_FAILURE() << "a flag the registry does not list";
  return "";
}

// Into the lock's room, past the map intro.
void enter(Session& s, const LockCase& c) {
  s.toRoom1();
  s.run("wait 5200");
  for (const char* label : {"main", "f1", "f2", "f3"}) {
    if (std::string(c.room->label) == label) return;
    s.run("tap Left_btn\nwait 600");
  }
}

void setFlags(Session& s, const std::vector<Flag>& flags, bool on = true) {
  for (Flag f : flags) s.run("set MyVar." + nameOf(f) + (on ? " true" : " false"));
}

void open(Session& s, const LockCase& c) {
  s.run("tap " + c.closeUp() + "\nwait 700");
  ASSERT_EQ(s.probe(c.closeUp())["frame"], 2);
  ASSERT_FALSE(s.dump()["locked"]);
}

void close(Session& s, const LockCase& c) {
  s.run("tap " + c.closeUp() + ".mc.cls\nwait 300");
}

void turn(Session& s, const LockCase& c, int d, int times = 1) {
  for (int i = 0; i < times; ++i) s.run("tap " + c.dial(d) + "\nwait " + std::to_string(kTurnMs));
}

// Dials the lock's code from position 1, d1 first.
void dialCode(Session& s, const LockCase& c) {
  for (int d = 1; d <= c.dials(); ++d) turn(s, c, d, c.lock().code[std::size_t(d - 1)] - 1);
}

std::vector<int> positions(Session& s, const LockCase& c) {
  std::vector<int> out;
  for (int d = 1; d <= c.dials(); ++d) out.push_back(int(s.probe(c.dial(d))["frame"]));
  return out;
}

bool isOpen(Session& s, const LockCase& c) {
  return s.dump()["MyVar"][nameOf(c.lock().used)] == true;
}

class DialLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(DialLocks, RightCodeWithItsClueOpensOnTheTapThatCompletesItAndGivesItsReward) {
  const LockCase& c = GetParam();
  const game::Lock& lock = c.lock();
  Session s;
  enter(s, c);
  // What the extra step takes away is there, beside something it leaves.
  const int leaves = game::clueId(lock.clueLeaves);
  const int stays = leaves == game::clueId(game::Clue::Sheet1) ? game::clueId(game::Clue::Sheet2)
                                                               : game::clueId(game::Clue::Sheet1);
  if (leaves != 0)
    s.run("set MyVar.clueArr [" + std::to_string(leaves) + ", " + std::to_string(stays) +
          ", \"\"]\nset MyVar.CbookCount 2");
  const int item = game::itemId(lock.itemLeaves);
  if (item != 0) s.run("give " + std::to_string(item));
  setFlags(s, lock.clues);
  open(s, c);
  s.dump();  // drops the sounds so far

  // Every turn but the last one leaves it shut.
  int last = c.dials();
  while (lock.code[std::size_t(last - 1)] == 1) --last;
  for (int d = 1; d <= c.dials(); ++d) {
    const int taps = lock.code[std::size_t(d - 1)] - 1;
    turn(s, c, d, d == last ? taps - 1 : taps);
  }
  EXPECT_FALSE(isOpen(s, c));
  EXPECT_EQ(s.probe(c.closeUp())["frame"], 2);
  s.run("tap " + c.dial(last) + "\nwait " + std::to_string(kTurnMs));
  json d = s.dump();
  EXPECT_TRUE(d["MyVar"][nameOf(lock.used)]);
  EXPECT_EQ(d["sounds"].back(), "numtext");
  EXPECT_GE(s.probe(c.closeUp())["frame"], 3) << "the panel plays its solved animation";
  if (leaves != 0) {
    EXPECT_EQ(d["MyVar"]["clueArr"], json::array({stays, ""})) << "its clue sheet leaves the clue book";
    EXPECT_EQ(d["MyVar"]["CbookCount"], 1);
  }
  std::vector<int> held;
  if (item != 0) {
    EXPECT_EQ(d["root"]["array"], json(held)) << "its item leaves the inventory";
  }

  // Back in the room, its reward waits on the panel's last frame.
  const game::Solved& f = c.row().frames;
  s.run("wait " + std::to_string((f.last - 3) * kFrameMs + 200));
  EXPECT_EQ(s.probe(c.closeUp())["label"], "s2");
  EXPECT_FALSE(s.dump()["locked"]);
  for (const game::Reward& r : c.row().rewards) {
    s.run("press " + c.closeUp() + "." + r.child + "\nrelease\nwait 1300");
    held.insert(held.begin(), game::itemId(r.item));
    EXPECT_TRUE(s.root().myVar.*r.taken()) << r.child;
  }
  EXPECT_EQ(s.dump()["root"]["array"], json(held));
}

TEST_P(DialLocks, RightCodeWithoutEveryClueStaysShutUntilDialledAgainAfterReopening) {
  const LockCase& c = GetParam();
  const game::Lock& lock = c.lock();
  for (std::size_t missing = 0; missing < lock.clues.size(); ++missing) {
    SCOPED_TRACE("without " + nameOf(lock.clues[missing]));
    Session s;
    enter(s, c);
    std::vector<Flag> others = lock.clues;
    others.erase(others.begin() + std::ptrdiff_t(missing));
    setFlags(s, others);
    open(s, c);
    dialCode(s, c);
    EXPECT_EQ(positions(s, c), lock.code);
    EXPECT_FALSE(isOpen(s, c));
    // Seen now, the clue does not open the lock by itself.
    setFlags(s, {lock.clues[missing]});
    s.run("wait 1000");
    EXPECT_FALSE(isOpen(s, c));
    EXPECT_EQ(s.probe(c.closeUp())["frame"], 2);
    // Reopened, every dial is back on 1 and the code opens it.
    close(s, c);
    open(s, c);
    EXPECT_EQ(positions(s, c), std::vector<int>(lock.code.size(), 1));
    dialCode(s, c);
    EXPECT_TRUE(isOpen(s, c));
  }
}

TEST_P(DialLocks, EachTapTurnsOneDialOnePositionWithASqueezeAndAReleaseUnderTheInputLock) {
  const LockCase& c = GetParam();
  const game::Lock& lock = c.lock();
  Session s;
  enter(s, c);
  open(s, c);
  EXPECT_NEAR(float(s.probe(c.dial(1))["scaleX"]), lock.rest, 1e-4f) << "a dial stands at its resting scale";
  s.dump();
  s.run("tap " + c.dial(1) + "\nwait 90");
  json d = s.dump();
  EXPECT_EQ(d["sounds"], json::array({"numtext"}));
  EXPECT_TRUE(d["locked"]);
  json dial = s.probe(c.dial(1));
  EXPECT_EQ(dial["frame"], 1) << "turns when squeezed";
  EXPECT_LT(std::abs(float(dial["scaleX"]) - lock.squeeze), std::abs(float(dial["scaleX"]) - lock.rest));
  EXPECT_EQ(dial["scaleY"], dial["scaleX"]);
  s.run("wait 20");
  EXPECT_EQ(s.probe(c.dial(1))["frame"], 2);
  // A tap during the release is not delivered.
  s.run("tap " + c.dial(2) + "\nwait 50");
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait 50");
  EXPECT_FALSE(s.dump()["locked"]);
  EXPECT_NEAR(float(s.probe(c.dial(1))["scaleX"]), lock.rest, 1e-4f);
  std::vector<int> expected(lock.code.size(), 1);
  expected[0] = 2;
  EXPECT_EQ(positions(s, c), expected);
  EXPECT_FALSE(isOpen(s, c));
}

TEST_P(DialLocks, ADialOnItsLastPositionStaysThere) {
  const LockCase& c = GetParam();
  Session s;
  enter(s, c);
  open(s, c);
  const int d = c.dials();
  const int last = s.game().stage().library().find(c.lock().dials[std::size_t(d - 1)])->frames;
  turn(s, c, d, last - 1);
  ASSERT_EQ(s.probe(c.dial(d))["frame"], last);
  s.dump();
  turn(s, c, d);
  EXPECT_EQ(s.probe(c.dial(d))["frame"], last);
  json dump = s.dump();
  EXPECT_EQ(dump["sounds"], json::array({"numtext"})) << "the sound still plays";
  EXPECT_FALSE(dump["locked"]);
}

TEST_P(DialLocks, AnOpenedLockMadeAnewTakesNoTaps) {
  // The panel itself never shows an opened lock again; made anew anyway,
  // the lock's dials are dead. Shut, the same lock answers.
  const LockCase& c = GetParam();
  for (bool used : {false, true}) {
    SCOPED_TRACE(used ? "opened" : "shut");
    Session s;
    enter(s, c);
    s.root().myVar.*c.lock().used = used;
    std::shared_ptr<eng::Clip> lock = s.game().stage().create(c.lock().cls);
    ASSERT_TRUE(lock);
    lock->setName("lock_made_anew");
    lock->x = c.row().spot.x + c.row().spot.openX;
    lock->y = c.row().spot.y + c.row().spot.openY;
    s.root().addChild(lock);
    s.dump();
    s.run("tap lock_made_anew.d1\nwait " + std::to_string(kTurnMs));
    EXPECT_EQ(s.probe("lock_made_anew.d1")["frame"], used ? 1 : 2);
    EXPECT_EQ(s.dump()["sounds"].size(), used ? 0u : 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, DialLocks, ::testing::ValuesIn(locks()),
                         [](const auto& info) { return caseName(info.param); });

// A dial whose position is 1 must be left alone: once tapped, only reopening
// the close-up sets it back.
class PositionOneDials : public ::testing::TestWithParam<LockCase> {};

TEST_P(PositionOneDials, OpenOnlyWhileTheirDialIsUntouched) {
  const LockCase& c = GetParam();
  const game::Lock& lock = c.lock();
  Session s;
  enter(s, c);
  setFlags(s, lock.clues);
  open(s, c);
  const int one = int(std::find(lock.code.begin(), lock.code.end(), 1) - lock.code.begin()) + 1;
  turn(s, c, one);
  dialCode(s, c);
  EXPECT_FALSE(isOpen(s, c));
  close(s, c);
  open(s, c);
  dialCode(s, c);
  EXPECT_TRUE(isOpen(s, c));
}

INSTANTIATE_TEST_SUITE_P(Rooms, PositionOneDials, ::testing::ValuesIn(locks([](const game::Lock& l) {
                           return std::count(l.code.begin(), l.code.end(), 1) > 0;
                         })),
                         [](const auto& info) { return caseName(info.param); });

TEST(DialLockRows, ElevenLocksFiveWithAPositionOneDialThreeWithAnExtraStep) {
  EXPECT_EQ(locks().size(), 11u);
  EXPECT_EQ(locks([](const game::Lock& l) { return std::count(l.code.begin(), l.code.end(), 1) > 0; }).size(),
            5u);
  EXPECT_EQ(locks([](const game::Lock& l) {
              return l.clueLeaves != game::Clue::None || l.itemLeaves != game::Item::None;
            }).size(),
            3u);
}

// Letters and digits drawn as text, as the stage shows them: DejaVu's
// capitals and digits stand 0.729 of the font size high.
constexpr float kCapHeight = 0.729f;

const eng::Layer* layerNamed(const eng::ClipDef& def, const std::string& name) {
  for (const eng::Layer& l : def.layers)
    if (l.name == name) return &l;
  return nullptr;
}

TEST(DialLockRows, TextDialSymbolsStandAtLeast24AndTextCluesAtLeast14High) {
  plat::HeadlessLog log;
  eng::ClipLibrary lib{log};
  game::defineGame(lib);
  int dials = 0, clues = 0;
  for (const LockCase& c : locks()) {
    const eng::ClipDef* lock = lib.find(c.lock().cls);
    ASSERT_NE(lock, nullptr);
    for (int d = 1; d <= c.dials(); ++d) {
      const eng::Layer* dial = layerNamed(*lock, game::Lock::dialName(d));
      ASSERT_NE(dial, nullptr);
      for (const eng::Layer& l : lib.find(dial->cls)->layers) {
        if (l.kind != eng::LayerKind::Text) continue;
        ++dials;
        EXPECT_GE(l.style.size * kCapHeight * l.at.scaleY * dial->at.scaleY, 24.0f)
            << dial->cls << " " << l.text;
      }
    }
  }
  // The clue close-ups that are pictures with writing on them.
  for (const game::Room* room : game::rooms()) {
    for (const game::CloseUp& c : room->closeUps) {
      if (c.seen == nullptr || c.content == nullptr) continue;
      for (const eng::Layer& l : lib.find(c.content)->layers) {
        if (l.kind != eng::LayerKind::Text) continue;
        ++clues;
        EXPECT_GE(l.style.size * kCapHeight * l.at.scaleY, 14.0f) << c.content << " " << l.text;
      }
    }
  }
  EXPECT_GT(dials, 0);
  EXPECT_GT(clues, 0);
}

}  // namespace
}  // namespace testing_game
