// The shop's behaviour: the button and the close button sliding the panel,
// the list's two page arrows, and the entries buying, selling back and
// showing themselves from the flags.
#include "game/shop/shop.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/stage.hpp"
#include "game/shell/ads.hpp"

namespace game {

namespace {

using V = MyVar;

constexpr std::array<Good, 3> kGoods = {{
    {"c1", "Symbol4copy7_208", Item::Hammer, 22, &V::hammer_hit, false, "Stout enough for old plaster.",
     "Swung in the study."},
    {"c2", "edafdasf_213", Item::Arrows, 10, &V::arrow1_hit, true, "A pair, fletched in goose grey.",
     "Loosed at the targets."},
    {"c3", "sdgdg_216", Item::Bow, 35, &V::bow_hit, false, "Maud's own yew longbow.",
     "Mounted in the gallery."},
}};

constexpr std::array<ShowPiece, 3> kShowPieces = {{
    {"c4", "Symbol4copy9_197", "shop/teapot", "A Pot of Tea", "The kettle is still cold.", "Not yet"},
    {"c5", "tfregcopy2_203", "shop/telescope", "Maud's Spyglass", "For the moor's stars, come spring.",
     "Soon"},
    {"c6", "w4g56copy_201", "shop/wool", "A Ball of Wool", "The cats got to it first.", "Sold out"},
}};

constexpr double kSlideSeconds = 0.3;
constexpr double kPageSeconds = 1.5;

// --- sliding the panel --------------------------------------------------------

void slide(Ads& root, float y, void (*end)(Ads&)) {
  eng::TweenSpec move;
  move.to = {{eng::Prop::Y, y}};
  move.onComplete = [&root, end] { end(root); };
  root.stage().tween(root.kid("span"), kSlideSeconds, move);
}

// The shop button: opening clears the selection, so a sale back starts from
// a fresh pick on the shelf.
void openShop(Ads& root) {
  if (root.myVar.shop_clicked) return;
  root.prev();
  shopBuyFun1(root);
}

// The close button: the list goes back to its first page at once, so the
// shop always opens there.
void closeShop(Ads& root, eng::Clip& close) {
  if (eng::Clip* parent = close.parent()) {
    if (eng::Clip* content = parent->child("content")) content->x = content->y = 0;
  }
  shopBuyFun2(root);
}

void armSelf(eng::Clip& c, std::function<void(Ads&, eng::Clip&)> tap) {
  c.stop();
  c.handCursor = true;
  std::weak_ptr<eng::Clip> weak = c.self();
  c.on(eng::Pointer::Click, "shopFun", [weak, tap](eng::PointerEvent&) {
    if (auto self = weak.lock()) tap(ads(*self), *self);
  });
}

// --- paging the list ----------------------------------------------------------

// The pages the list rests on, first to last.
constexpr std::array<float, 3> kPages = {0, -kShopPage, kShopLastPage};

// A press while the list is still on its way (something else lifted the
// input lock) counts from the page it is nearest to, so the list always
// comes to rest on a page.
float nearestPage(float x) {
  return *std::min_element(kPages.begin(), kPages.end(),
                           [x](float a, float b) { return std::fabs(a - x) < std::fabs(b - x); });
}

void page(Ads& root, eng::Clip& list, bool later) {
  eng::Clip* content = list.child("content");
  if (content == nullptr) return;
  const float at = nearestPage(content->x);
  float to = 0;
  if (later) {
    // From the first page to the second, from anywhere else to the last
    // (also from the last itself: the lock is held for nothing then).
    to = at >= 0 ? at - kShopPage : kShopLastPage;
  } else if (at == kShopLastPage) {
    to = -kShopPage;
  } else if (at < 0) {
    to = at + kShopPage;
  } else {
    return;  // on the first page already
  }
  root.DisabledFunc();
  eng::TweenSpec move;
  move.to = {{eng::Prop::X, to}};
  move.onComplete = [&root] { root.EnabledFunc(); };  // Enab
  root.stage().tween(*content, kPageSeconds, move);
}

// --- the entries ----------------------------------------------------------------

constexpr int kForSale = 1, kBought = 2, kUsed = 3;

void arm(eng::Clip& entry, const char* button, std::function<void(eng::Clip&, eng::PointerEvent&)> fn) {
  eng::Clip* b = entry.child(button);
  if (b == nullptr) return;
  b->handCursor = true;
  std::weak_ptr<eng::Clip> weak = entry.self();
  b->on(eng::Pointer::Click, std::string(button) + "_Fun", [weak, fn](eng::PointerEvent& e) {
    if (auto self = weak.lock()) fn(*self, e);
  });
}

void buy1_Fun(const Good& g, eng::Clip& entry, eng::PointerEvent& e) {
  Ads& root = ads(entry);
  MyVar& v = root.myVar;
  if (v.CoinCount < g.price) return;  // too few coins: nothing at all
  v.*g.taken() = true;
  v.CoinCount -= g.price;
  if (g.arrows) v.arrowCount = kArrowsBought;
  root.CointextFun();
  root.butStartFun1(itemId(g.item), e.stagePos);
  entry.gotoAndStop(kBought);
}

void buy2_Fun(const Good& g, eng::Clip& entry, eng::PointerEvent&) {
  Ads& root = ads(entry);
  MyVar& v = root.myVar;
  if (root.kid("called3").currentFrame() != itemId(g.item)) return;  // only the very item, selected
  v.CoinCount += g.price;
  v.*g.taken() = false;
  if (g.arrows) v.arrowCount = 0;
  root.CointextFun();
  root.PanelSpliceFun(itemId(g.item));
  entry.gotoAndStop(kForSale);
}

// A good not yet used is bought exactly while the shelf holds it. A saved
// game that says otherwise (edited or damaged) is put right from the shelf,
// so the good can always be sold back or bought again.
void matchShelf(Ads& root, const Good& g) {
  MyVar& v = root.myVar;
  if (v.*g.used) return;
  // Arrows with none left to shoot leave the shelf when the room is wired.
  const bool held = std::find(root.array.begin(), root.array.end(), itemId(g.item)) != root.array.end() &&
                    (!g.arrows || v.arrowCount > 0);
  if (v.*g.taken() == held) return;
  root.platform().log.warn(std::string("shop: the saved game had the ") + itemInfo(g.item).name +
                           (held ? " on the shelf but not bought" : " bought but not on the shelf") +
                           "; the shelf is taken as right");
  v.*g.taken() = held;
  if (g.arrows && !held) v.arrowCount = 0;
}

void defineGood(eng::ClipLibrary& lib, const Good& g) {
  lib.action(g.cls, kForSale, [&g](eng::Clip& entry) {
    entry.stop();
    matchShelf(ads(entry), g);
    const MyVar& v = myVar(entry);
    if (v.*g.used) {
      entry.gotoAndStop(kUsed);
    } else if (v.*g.taken()) {
      entry.gotoAndStop(kBought);
    } else {
      arm(entry, "buy1", [&g](eng::Clip& c, eng::PointerEvent& e) { buy1_Fun(g, c, e); });
    }
  });
  lib.action(g.cls, kBought, [&g](eng::Clip& entry) {
    entry.stop();
    if (myVar(entry).*g.used) {
      entry.gotoAndStop(kUsed);
    } else {
      arm(entry, "buy2", [&g](eng::Clip& c, eng::PointerEvent& e) { buy2_Fun(g, c, e); });
    }
  });
  lib.action(g.cls, kUsed, [](eng::Clip& entry) { entry.stop(); });
}

}  // namespace

const std::array<Good, 3>& goods() {
  return kGoods;
}

const Good& good(Item item) {
  for (const Good& g : kGoods)
    if (g.item == item) return g;
  return kGoods.front();
}

const std::array<ShowPiece, 3>& showPieces() {
  return kShowPieces;
}

std::string entryPath(const Good& g) {
  return std::string("span.d1.content.") + g.entry;
}

void shopBuyFun1(Ads& root) {
  root.DisabledFunc();
  slide(root, kShopOpenY, shopBuyFun1_endFun);
}

void shopBuyFun1_endFun(Ads& root) {
  root.EnabledFunc();
}

void shopBuyFun2(Ads& root) {
  root.DisabledFunc();
  root.myVar.shop_clicked = false;
  slide(root, kShopClosedY, shopBuyFun2_endFun);
}

void shopBuyFun2_endFun(Ads& root) {
  root.EnabledFunc();
}

void closeShopForMove(Ads& root) {
  eng::Clip& span = root.kid("span");
  span.y = kShopClosedY;
  if (eng::Clip* list = span.child("d1")) {
    if (eng::Clip* content = list->child("content")) content->x = content->y = 0;
  }
  root.myVar.shop_clicked = false;
}

void defineShopBehaviour(eng::ClipLibrary& lib) {
  lib.action("Symbol185_259", 1,
             [](eng::Clip& c) { armSelf(c, [](Ads& root, eng::Clip&) { openShop(root); }); });
  lib.action("aewe_220", 1, [](eng::Clip& c) { armSelf(c, closeShop); });

  lib.action("ShopList", 1, [](eng::Clip& list) {
    list.stop();
    if (eng::Clip* content = list.child("content")) content->window = kShopWindow;
    std::weak_ptr<eng::Clip> weak = list.self();
    for (auto [name, later] : {std::pair{"mov_up1", true}, std::pair{"mov_dwn", false}}) {
      eng::Clip* arrow = list.child(name);
      if (arrow == nullptr) continue;
      arrow->handCursor = true;
      const bool towardsLater = later;
      arrow->on(eng::Pointer::Press, "scroll", [weak, towardsLater](eng::PointerEvent&) {
        if (auto l = weak.lock()) page(ads(*l), *l, towardsLater);
      });
    }
  });

  for (const Good& g : kGoods) defineGood(lib, g);
  // For show: the button takes the tap, and nothing follows from it.
  for (const ShowPiece& p : kShowPieces) {
    lib.action(p.cls, 1, [](eng::Clip& entry) {
      entry.stop();
      arm(entry, "buy1", [](eng::Clip&, eng::PointerEvent&) {});
    });
  }
}

}  // namespace game
