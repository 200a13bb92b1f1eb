// MyVar: the one registry of game progress, owned by one game (two games in
// one process share nothing). Every field is declared once, in the list
// below; the reset, the save record and the scenario dump all read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform.hpp"

namespace game {

// X(type, name, default, saved), in the order of the save record. COINS marks
// where the 67 coin flags stand.
#define TRELVANE_MYVAR_FIELDS(X, COINS)                                               \
  /* Position of the game */                                                          \
  X(int32_t, lastFrame, 0, true)                                                      \
  X(int32_t, TopCount, 0, true)                                                       \
  X(bool, mapstart, false, true)                                                      \
  X(bool, HitClip, false, true)                                                       \
  X(bool, opens, false, true)                                                         \
  /* Items taken */                                                                   \
  X(bool, axe_taken, false, true)                                                     \
  X(bool, cat_taken1, false, true)                                                    \
  X(bool, cat_taken2, false, true)                                                    \
  X(bool, cat_taken3, false, true)                                                    \
  X(bool, cat_taken4, false, true)                                                    \
  X(bool, newspaper_taken, false, true)                                               \
  X(bool, knife_taken, false, true)                                                   \
  X(bool, brush_taken, false, true)                                                   \
  X(bool, cloth_taken, false, true)                                                   \
  X(bool, net_taken, false, true)                                                     \
  X(bool, spray_taken, false, true)                                                   \
  X(bool, switch_taken, false, true)                                                  \
  X(bool, cutter_taken, false, true)                                                  \
  X(bool, pencil_taken, false, true)                                                  \
  X(bool, key_taken, false, true)                                                     \
  X(bool, hammer_taken, false, true)                                                  \
  X(bool, can_taken, false, true)                                                     \
  X(bool, arrows_taken, false, true)                                                  \
  X(bool, bow_taken, false, true)                                                     \
  /* Items used */                                                                    \
  X(bool, axe_hit, false, true)                                                       \
  X(bool, cat_hit1, false, true)                                                      \
  X(bool, cat_hit2, false, true)                                                      \
  X(bool, cat_hit3, false, true)                                                      \
  X(bool, cat_hit4, false, true)                                                      \
  X(bool, knife_hit, false, true)                                                     \
  X(bool, brush_hit, false, true)                                                     \
  X(bool, cloth_hit, false, true)                                                     \
  X(bool, net_hit, false, true)                                                       \
  X(bool, spray_hit, false, true)                                                     \
  X(bool, switch_hitted, false, true)                                                 \
  X(bool, cutter_hit, false, true)                                                    \
  X(bool, pencil_hit, false, true)                                                    \
  X(bool, key_hit, false, true)                                                       \
  X(bool, hammer_hit, false, true)                                                    \
  X(bool, can_hit, false, true)                                                       \
  X(bool, arrow1_hit, false, true)                                                    \
  X(bool, arrow2_hit, false, true)                                                    \
  X(bool, bow_hit, false, true)                                                       \
  /* Arrows left to shoot */                                                          \
  X(double, arrowCount, 0, true)                                                      \
  /* Clues and dial locks */                                                          \
  X(bool, line_seen, false, true)                                                     \
  X(bool, line_used, false, true)                                                     \
  X(bool, kjjs_seen, false, true)                                                     \
  X(bool, kjjs_used, false, true)                                                     \
  X(bool, order_seen, false, true)                                                    \
  X(bool, order_used, false, true)                                                    \
  X(bool, shapes_seen, false, true)                                                   \
  X(bool, news_clicked, false, true)                                                  \
  X(bool, num_5342_seen, false, true)                                                 \
  X(bool, num_5342_used, false, true)                                                 \
  X(bool, diagonal_seen, false, true)                                                 \
  X(bool, diagonal_used, false, true)                                                 \
  X(bool, colors_seen, false, true)                                                   \
  X(bool, colors_used, false, true)                                                   \
  X(bool, yellow_seen, false, true)                                                   \
  X(bool, yellow_used, false, true)                                                   \
  X(bool, switch_clicked, false, true)                                                \
  X(bool, fly_seen, false, true)                                                      \
  X(bool, fly_used, false, true)                                                      \
  X(bool, ABDK_seen, false, true)                                                     \
  X(bool, ABDK_used, false, true)                                                     \
  X(bool, Clue1_clicked, false, true)                                                 \
  X(bool, Clue1_saw, false, true)                                                     \
  X(bool, Clue1_used, false, true)                                                    \
  X(bool, Clue2_clicked, false, true)                                                 \
  X(bool, Clue2_saw, false, true)                                                     \
  X(bool, angles_used, false, true)                                                   \
  /* Puzzles */                                                                       \
  X(bool, all_cat_hit, false, true)                                                   \
  X(bool, cats_arranged, false, true)                                                 \
  /* Clue book: clue ids newest first, then the empty text */                         \
  X(eng::ValueList, clueArr, eng::ValueList{eng::Value("")}, true)                    \
  X(int32_t, CbookCount, 0, true)                                                     \
  /* Coins and shop; the coin flags "coinN_taken" (1..67) stand here in the record */ \
  X(int32_t, CoinCount, 0, true)                                                      \
  COINS                                                                               \
  X(bool, shop_clicked, false, true)                                                  \
  /* Transient flags of the shell (never saved) */                                    \
  X(bool, monopen, false, false)                                                      \
  X(bool, monVal, false, false)                                                       \
  X(bool, Hint_clicked, false, false)                                                 \
  X(bool, yes_Clicked, false, false)                                                  \
  X(bool, no_Clicked, false, false)                                                   \
  X(bool, screenDismiss, false, false)

class MyVar {
 public:
  static constexpr int kCoins = 67;

#define TRELVANE_MYVAR_DECLARE(type, name, init, saved) type name = init;
  TRELVANE_MYVAR_FIELDS(TRELVANE_MYVAR_DECLARE, )
#undef TRELVANE_MYVAR_DECLARE

  // coin_taken[N] is the flag saved as "coinN_taken" (1..67).
  std::array<bool, kCoins + 1> coin_taken{};

  // The save store, opened once when the registry is first initialised.
  eng::KeyValueStore* so = nullptr;

  // Every field back to its default; the store handle and the store itself
  // are left alone.
  void reset_fun();

  // Opens the save store the first time; later calls keep the open handle.
  void init(eng::Storage& storage);

  using Ptr = std::variant<bool*, int32_t*, double*, eng::ValueList*>;
  struct Field {
    std::string name;
    Ptr ptr;
    bool saved;
  };
  // Every field of this registry, in the order of the save record.
  std::vector<Field> fields();
};

// A flag of the registry, as a table row names it: `&MyVar::key_hit`.
using Flag = bool MyVar::*;

}  // namespace game
