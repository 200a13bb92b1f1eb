// The registry of game progress and its reset.
#include "session.hpp"

#include "game/state/my_var.hpp"

namespace testing_game {
namespace {

using game::MyVar;

// Returns a copy, so a result kept from before a change can be compared with one taken after it.
json registryOnly(Session& s) {
  return s.dump()["MyVar"];
}

// Holding no clues is a list with one empty text, not an empty list. Coins run from 1 to 67, so
// the flags just outside that range must be absent.
TEST(Registry, DefaultsHoldEveryFieldWithTheEmptyClueList) {
  Session s;
  json r = registryOnly(s);
  EXPECT_EQ(r["clueArr"], json::array({""}));
  EXPECT_EQ(r["CbookCount"], 0);
  EXPECT_EQ(r["arrowCount"], 0.0);
  EXPECT_FALSE(r["coin67_taken"]);
  EXPECT_TRUE(r.contains("coin1_taken"));
  EXPECT_FALSE(r.contains("coin68_taken"));
  EXPECT_FALSE(r.contains("coin0_taken"));
}

TEST(Registry, ResetReturnsEveryFieldToItsDefaultAndIsIdempotent) {
  Session s;
  const json defaults = registryOnly(s);
  // Goes through fields() rather than a list of names, so a field added there is covered too. Each
  // ptr points into the live registry, so the write lands in the game itself.
  for (const MyVar::Field& f : s.root().myVar.fields()) {
    std::visit(
        [](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          if constexpr (std::is_same_v<T, bool>)
            *p = true;
          else if constexpr (std::is_same_v<T, eng::ValueList>)
            *p = eng::ValueList{eng::Value(int32_t(3)), eng::Value("")};
          else
            *p = T(5);
        },
        f.ptr);
  }
  // Without this the test would pass even if the loop had changed nothing.
  ASSERT_NE(registryOnly(s), defaults);
  s.root().myVar.reset_fun();
  EXPECT_EQ(registryOnly(s), defaults);
  s.root().myVar.reset_fun();
  EXPECT_EQ(registryOnly(s), defaults);
}

TEST(Registry, ResetLeavesTheSaveStoreAlone) {
  Session s;
  s.root().store().set("lastFrame", eng::Value(int32_t(4)));
  s.root().myVar.reset_fun();
  EXPECT_EQ(s.dump()["store"]["lastFrame"], 4);
  EXPECT_NE(s.root().myVar.so, nullptr);
}

// Both sessions are alive at once, so a static flag or a shared store would show up in b after the
// change made in a.
TEST(Registry, TwoGamesInOneProcessShareNoFlagsAndNoStore) {
  Session a, b;
  a.root().myVar.key_taken = true;
  a.root().myVar.CoinCount = 7;
  a.root().store().set("lastFrame", eng::Value(int32_t(6)));
  EXPECT_FALSE(registryOnly(b)["key_taken"]);
  EXPECT_EQ(registryOnly(b)["CoinCount"], 0);
  EXPECT_NE(a.root().myVar.so, b.root().myVar.so);
  EXPECT_FALSE(b.dump()["store"].contains("lastFrame"));
}

TEST(Registry, PlayAgainResetsTheRegistryOfTheFinishedGame) {
  Session s;
  s.toRoom1();
  s.root().myVar.CoinCount = 12;
  s.root().myVar.key_taken = true;
  s.root().myVar.clueArr = {eng::Value(int32_t(2)), eng::Value("")};
  s.root().myVar.CbookCount = 1;
  // Jumps to the ending by script. The tap on again_btn is what must bring the reset, and the
  // registry is read with no wait after it.
  s.run("wait 6000\nplay endAnim 2\nwait 1600\ntap again_btn");
  json r = registryOnly(s);
  EXPECT_EQ(r["CoinCount"], 0);
  EXPECT_FALSE(r["key_taken"]);
  EXPECT_FALSE(r["monopen"]);
  EXPECT_EQ(r["clueArr"], json::array({""}));
}

}  // namespace
}  // namespace testing_game
