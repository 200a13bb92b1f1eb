// Steps of the shop and the gallery that the shop and archery tests share,
// taken through taps the way a player takes them.
#pragma once

#include <string>

#include "game/shop/shop.hpp"
#include "session.hpp"

namespace testing_game {

constexpr int kSlideMs = 350;      // the panel's 0.3 s slide, and a frame
constexpr int kDeliveryMs = 2100;  // a bought item's 1.2 s flight and 0.8 s pop-in
constexpr int kPageMs = 1600;      // a page of the shop list: 1.5 s
constexpr int kMapIntroMs = 5200;  // the map intro of a game's first room
constexpr int kMoveMs = 600;       // an arrow's move to the next room

inline std::string entry(game::Item item) {
  return game::entryPath(game::good(item));
}

// A new game in room 1, with the map intro over.
inline void newGame(Session& s) {
  s.toRoom1();
  s.run("wait " + std::to_string(kMapIntroMs));
}

inline void openShop(Session& s) {
  s.run("tap shop_btn\nwait " + std::to_string(kSlideMs));
}

inline void closeShop(Session& s) {
  s.run("tap span.d1.cls\nwait " + std::to_string(kSlideMs));
}

inline void nextPage(Session& s) {
  s.run("tap span.d1.mov_up1\nwait " + std::to_string(kPageMs));
}

// With the shop open on the page that shows the good.
inline void buy(Session& s, game::Item item) {
  s.run("tap " + entry(item) + ".buy1\nwait " + std::to_string(kDeliveryMs));
}

inline void select(Session& s, game::Item item) {
  s.run("tap pannals.content.md" + std::to_string(game::itemId(item)));
}

// From room 1 along the arrows to the gallery.
inline void walkToGallery(Session& s) {
  for (int k = 0; k < 3; ++k) s.run("tap Left_btn\nwait " + std::to_string(kMoveMs));
}

}  // namespace testing_game
