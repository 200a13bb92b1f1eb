// The coin shop: sliding in and out, buying, selling back with the very
// item selected on the shelf, the used looks, the pages of its list and the
// wares for show.
#include <numeric>

#include "../platform/temp_dir.hpp"
#include "game/rooms/room_kit.hpp"
#include "game/state/my_var.hpp"
#include "shop_steps.hpp"

namespace testing_game {
namespace {

using game::Item;
using game::itemId;

constexpr int kForSale = 1, kBought = 2, kUsed = 3;

int frameOf(Session& s, const std::string& path) {
  return s.probe(path)["frame"];
}

TEST(Shop, ButtonSlidesThePanelDownUnderTheLockAndClearsTheSelection) {
  Session s;
  newGame(s);
  s.run("give 1");
  select(s, Item::Axe);
  ASSERT_EQ(frameOf(s, "called3"), itemId(Item::Axe));
  EXPECT_EQ(s.probe("span")["y"], game::kShopClosedY);

  s.run("tap shop_btn\nwait 150");
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_EQ(frameOf(s, "pannals.content.md1"), 1);
  EXPECT_TRUE(s.dump()["locked"]);
  const float halfway = s.probe("span")["y"];
  EXPECT_GT(halfway, game::kShopClosedY);
  EXPECT_LT(halfway, game::kShopOpenY);
  s.run("wait 200");
  EXPECT_EQ(s.probe("span")["y"], game::kShopOpenY);
  EXPECT_FALSE(s.dump()["locked"]);

  s.run("tap span.d1.cls\nwait 150");
  EXPECT_TRUE(s.dump()["locked"]);
  s.run("wait 200");
  json d = s.dump();
  EXPECT_EQ(s.probe("span")["y"], game::kShopClosedY);
  EXPECT_FALSE(d["locked"]);
  EXPECT_FALSE(d["MyVar"]["shop_clicked"]);
}

// The shop button stands in the top bar with the map button: the black of a
// room move and the map intro pass under it, as under the rest of the bar.
TEST(Shop, ButtonStaysInSightThroughTheMoveAndTheMapIntro) {
  testing_platform::TempDir dir;
  Session s;
  s.toRoom1();
  const json b = s.probe("shop_btn")["bounds"];
  const int x = int(2 * (float(b[0]) + float(b[2]) / 2)), y = int(2 * (float(b[1]) + float(b[3]) / 2));
  auto pixel = [&](const std::string& name) {
    const std::string png = (dir.path() / name).string();
    s.run("shot " + png);
    SDL_Surface* shot = testing_platform::loadRgba(png);
    if (shot == nullptr) return uint32_t(0);
    const uint32_t p = testing_platform::pngPixel(shot, x, y);
    SDL_FreeSurface(shot);
    return p;
  };
  s.run("wait 1000");
  const uint32_t intro = pixel("intro.png");  // the map zooms over the room
  s.run("wait " + std::to_string(kMapIntroMs));
  const uint32_t room = pixel("room.png");
  s.run("tap Left_btn\nwait 150");
  const uint32_t black = pixel("black.png");
  EXPECT_EQ(intro, room);
  EXPECT_EQ(black, room);
}

// With exactly the price the hammer is bought and the counter is left
// empty; one coin fewer and the button does nothing at all.
struct HammerCase {
  int coins;
  bool bought;
};

class HammerPrice : public ::testing::TestWithParam<HammerCase> {};

TEST_P(HammerPrice, BuysOnlyWithTheWholePrice) {
  const HammerCase c = GetParam();
  Session s;
  newGame(s);
  s.run("set MyVar.CoinCount " + std::to_string(c.coins));
  openShop(s);
  s.dump();
  s.run("tap " + entry(Item::Hammer) + ".buy1");
  json d = s.dump();
  EXPECT_EQ(d["MyVar"]["hammer_taken"], c.bought);
  EXPECT_EQ(d["locked"], c.bought);  // the hammer flies to the shelf
  EXPECT_EQ(d["sounds"], json::array());
  s.run("wait " + std::to_string(kDeliveryMs));
  d = s.dump();
  EXPECT_FALSE(d["locked"]);
  if (c.bought) {
    EXPECT_EQ(d["MyVar"]["CoinCount"], 0);
    EXPECT_EQ(s.probe("ctxt")["label"], "end");
    EXPECT_EQ(frameOf(s, entry(Item::Hammer)), kBought);
    EXPECT_EQ(d["root"]["array"], json::array({itemId(Item::Hammer)}));
    json hammer = s.probe("pannals.content.md16"), slot = s.probe("pannals.content.nn0");
    EXPECT_EQ(hammer["x"], slot["x"]);
    EXPECT_EQ(hammer["scaleX"], 1);
  } else {
    EXPECT_EQ(d["MyVar"]["CoinCount"], c.coins);
    EXPECT_EQ(frameOf(s, entry(Item::Hammer)), kForSale);
    EXPECT_EQ(d["root"]["array"], json::array());
  }
}

INSTANTIATE_TEST_SUITE_P(Shop, HammerPrice, ::testing::Values(HammerCase{21, false}, HammerCase{22, true}),
                         [](const auto& info) { return std::to_string(info.param.coins) + "_coins"; });

// The shelf stays in sight and in use under the open shop: the arrows are
// selected there and sold back without closing it.
TEST(Shop, ArrowsBoughtThenSoldBackWhileTheShopStaysOpen) {
  Session s;
  newGame(s);
  s.run("set MyVar.CoinCount 10");
  openShop(s);
  buy(s, Item::Arrows);
  json d = s.dump();
  EXPECT_EQ(d["MyVar"]["arrowCount"], 2);
  EXPECT_EQ(d["MyVar"]["CoinCount"], 0);
  EXPECT_EQ(s.probe("pannals.content.md18.gtxt")["text"], "2");

  select(s, Item::Arrows);
  s.run("tap " + entry(Item::Arrows) + ".buy2");
  d = s.dump();
  EXPECT_EQ(d["MyVar"]["arrowCount"], 0);
  EXPECT_EQ(d["MyVar"]["CoinCount"], 10);
  EXPECT_FALSE(d["MyVar"]["arrows_taken"]);
  EXPECT_EQ(d["root"]["array"], json::array());
  EXPECT_EQ(s.probe("pannals.content.md18")["x"], -1500);
  EXPECT_EQ(s.probe("called3")["label"], "empty");
  EXPECT_EQ(frameOf(s, entry(Item::Arrows)), kForSale);

  // Sold back, it is for sale again.
  buy(s, Item::Arrows);
  EXPECT_EQ(s.dump()["MyVar"]["arrowCount"], 2);
  EXPECT_EQ(s.probe("pannals.content.md18")["x"], s.probe("pannals.content.nn0")["x"]);
}

TEST(Shop, SellsBackOnlyWithThatVeryItemSelected) {
  Session s;
  newGame(s);
  s.run("set MyVar.CoinCount 32");
  openShop(s);
  buy(s, Item::Hammer);
  buy(s, Item::Arrows);
  const json held = json::array({itemId(Item::Arrows), itemId(Item::Hammer)});

  s.run("tap " + entry(Item::Hammer) + ".buy2");  // nothing selected
  EXPECT_EQ(s.dump()["root"]["array"], held);
  select(s, Item::Arrows);
  s.run("tap " + entry(Item::Hammer) + ".buy2");  // another good selected
  json d = s.dump();
  EXPECT_EQ(d["root"]["array"], held);
  EXPECT_EQ(d["MyVar"]["CoinCount"], 0);
  EXPECT_TRUE(d["MyVar"]["hammer_taken"]);

  select(s, Item::Hammer);
  s.run("tap " + entry(Item::Hammer) + ".buy2");
  d = s.dump();
  EXPECT_EQ(d["root"]["array"], json::array({itemId(Item::Arrows)}));
  EXPECT_EQ(d["MyVar"]["CoinCount"], 22);
  EXPECT_FALSE(d["MyVar"]["hammer_taken"]);
  EXPECT_EQ(frameOf(s, entry(Item::Hammer)), kForSale);
  EXPECT_EQ(frameOf(s, entry(Item::Arrows)), kBought);
}

// The three goods take every coin of the game: with one coin short the
// last of them cannot be bought.
TEST(Shop, TheThreeGoodsCostEveryCoin) {
  const auto& goods = game::goods();
  EXPECT_EQ(std::accumulate(goods.begin(), goods.end(), 0,
                            [](int sum, const game::Good& g) { return sum + g.price; }),
            game::MyVar::kCoins);
  Session s;
  newGame(s);
  s.run("set MyVar.CoinCount " + std::to_string(game::MyVar::kCoins - 1));
  openShop(s);
  buy(s, Item::Hammer);
  buy(s, Item::Arrows);
  nextPage(s);
  s.run("tap " + entry(Item::Bow) + ".buy1");
  json d = s.dump();
  EXPECT_FALSE(d["MyVar"]["bow_taken"]);
  EXPECT_EQ(d["MyVar"]["CoinCount"], game::good(Item::Bow).price - 1);
  EXPECT_EQ(frameOf(s, entry(Item::Bow)), kForSale);
}

TEST(Shop, ClosedFromItsLastPageOpensOnItsFirst) {
  Session s;
  newGame(s);
  openShop(s);
  s.run("tap span.d1.mov_dwn");  // already on the first page
  EXPECT_FALSE(s.dump()["locked"]);
  nextPage(s);
  EXPECT_EQ(s.probe("span.d1.content")["x"], -game::kShopPage);
  nextPage(s);
  EXPECT_EQ(s.probe("span.d1.content")["x"], game::kShopLastPage);
  // On the last page the arrow still holds the lock for a page's time.
  s.run("tap span.d1.mov_up1\nwait 1400");
  EXPECT_TRUE(s.dump()["locked"]);
  EXPECT_EQ(s.probe("span.d1.content")["x"], game::kShopLastPage);
  s.run("wait 200");
  EXPECT_FALSE(s.dump()["locked"]);
  s.run("tap span.d1.mov_dwn\nwait " + std::to_string(kPageMs));
  EXPECT_EQ(s.probe("span.d1.content")["x"], -game::kShopPage);
  nextPage(s);

  s.run("tap span.d1.cls");
  EXPECT_EQ(s.probe("span.d1.content")["x"], 0);  // at once, before the slide
  s.run("wait " + std::to_string(kSlideMs));
  openShop(s);
  EXPECT_EQ(s.probe("span.d1.content")["x"], 0);
  // Its first page shows the hammer's entry, whole and in reach.
  s.run("tap " + entry(Item::Hammer) + ".buy1");
}

// The wares for show fill the second and third pages; their buttons take
// the tap and nothing follows.
// The case belongs to the room it was opened in: a move by an arrow closes
// it behind the black, on its first page, and the next room's shop button
// opens it again.
TEST(Shop, RoomMoveClosesTheShop) {
  Session s;
  newGame(s);
  openShop(s);
  nextPage(s);
  s.run("tap Left_btn\nwait " + std::to_string(kMoveMs));
  ASSERT_EQ(s.dump()["label"], "f1");
  EXPECT_EQ(s.probe("span")["y"], game::kShopClosedY);
  EXPECT_EQ(s.probe("span.d1.content")["x"], 0);
  EXPECT_FALSE(s.dump()["MyVar"]["shop_clicked"]);
  openShop(s);
  EXPECT_EQ(s.probe("span")["y"], game::kShopOpenY);
  EXPECT_EQ(s.probe("span.d1.content")["x"], 0);
}

TEST(Shop, WaresForShowTakeNoCoinsAndChangeNothing) {
  Session s;
  newGame(s);
  s.run("set MyVar.CoinCount 67");
  openShop(s);
  auto tapFor = [&s](const game::ShowPiece& p) {
    const std::string path = std::string("span.d1.content.") + p.entry;
    s.dump();
    json before = s.probe(path);
    s.run("tap " + path + ".buy1\nwait 500");
    json d = s.dump();
    EXPECT_EQ(d["MyVar"]["CoinCount"], 67) << p.entry;
    EXPECT_EQ(d["root"]["array"], json::array()) << p.entry;
    EXPECT_EQ(d["sounds"], json::array()) << p.entry;
    EXPECT_FALSE(d["locked"]) << p.entry;
    EXPECT_EQ(s.probe(path), before) << p.entry;
  };
  const auto& show = game::showPieces();
  nextPage(s);
  tapFor(show[0]);
  nextPage(s);
  tapFor(show[1]);
  tapFor(show[2]);
}

// What spends the hammer (the study's plaster patch) names the hammer's
// entry by its place on the root; a used good shows so there.
TEST(Shop, HammerSpotNamesTheHammerEntry) {
  const game::Hotspot* spot = game::study().hotspot("hammer_spot");
  ASSERT_NE(spot, nullptr);
  const game::Effect* mark = nullptr;
  for (const game::Effect& e : spot->effects)
    if (e.does == game::Effect::Does::StopTarget) mark = &e;
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->targetFrame, kUsed);
  Session s;
  newGame(s);
  ASSERT_TRUE(s.exists(mark->target));
  EXPECT_EQ(s.probe(mark->target)["class"], game::good(Item::Hammer).cls);
}

// A continued game shows every entry as the flags left it: the hammer bought
// and held, the bow used, the arrows for sale.
TEST(Shop, ContinuedGameShowsTheShopAsItWasLeft) {
  Session s;
  eng::KeyValueStore& so = s.root().store();
  so.set("lastFrame", eng::Value(int32_t(4)));
  so.set("mapstart", eng::Value(true));
  for (int n = 1; n <= 57; ++n) so.set("coin" + std::to_string(n) + "_taken", eng::Value(true));
  so.set("hammer_taken", eng::Value(true));
  so.set("bow_taken", eng::Value(true));
  so.set("bow_hit", eng::Value(true));
  so.set("array", eng::Value(eng::ValueList{eng::Value(int32_t(itemId(Item::Hammer)))}));
  so.flush();
  s.run("restart");
  s.toTitle();
  s.run("tap loadbtn\nwait 300");
  ASSERT_EQ(s.dump()["label"], "main");
  EXPECT_EQ(frameOf(s, entry(Item::Hammer)), kBought);
  EXPECT_TRUE(s.exists(entry(Item::Hammer) + ".buy2"));
  EXPECT_EQ(frameOf(s, entry(Item::Arrows)), kForSale);
  EXPECT_EQ(frameOf(s, entry(Item::Bow)), kUsed);
  EXPECT_FALSE(s.exists(entry(Item::Bow) + ".buy1"));
  EXPECT_FALSE(s.exists(entry(Item::Bow) + ".buy2"));

  // The held hammer goes back for its full price.
  openShop(s);
  select(s, Item::Hammer);
  s.run("tap " + entry(Item::Hammer) + ".buy2");
  EXPECT_EQ(s.dump()["MyVar"]["CoinCount"], 22);
}

// A saved game whose shelf and bought flags disagree is put right from the
// shelf: a good bought but gone is for sale again, a good held is bought.
TEST(Shop, DamagedSaveIsPutRightFromTheShelf) {
  Session s;
  eng::KeyValueStore& so = s.root().store();
  so.set("lastFrame", eng::Value(int32_t(4)));
  so.set("mapstart", eng::Value(true));
  so.set("CoinCount", eng::Value(int32_t(22)));
  for (int n = 1; n <= 57; ++n) so.set("coin" + std::to_string(n) + "_taken", eng::Value(true));
  so.set("hammer_taken", eng::Value(true));
  so.set("array", eng::Value(eng::ValueList{eng::Value(int32_t(itemId(Item::Bow)))}));
  so.flush();
  s.run("restart");
  s.toTitle();
  s.run("tap loadbtn\nwait 300");
  json d = s.dump();
  EXPECT_FALSE(d["MyVar"]["hammer_taken"]);
  EXPECT_TRUE(d["MyVar"]["bow_taken"]);
  EXPECT_EQ(frameOf(s, entry(Item::Hammer)), kForSale);
  EXPECT_EQ(frameOf(s, entry(Item::Bow)), kBought);
  openShop(s);
  buy(s, Item::Hammer);
  EXPECT_EQ(s.dump()["root"]["array"], json::array({itemId(Item::Hammer), itemId(Item::Bow)}));
}

}  // namespace
}  // namespace testing_game
