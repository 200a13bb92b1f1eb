// MyVar: the one registry of game progress. Class-level fields only, read and
// written by name from every part of the game; never instantiated. fields()
// lists them all once, so the reset, the save record and the scenario dump
// share one table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform.hpp"

namespace game {

class MyVar {
 public:
  MyVar() = delete;

  // The save store, opened once when the registry is first initialised.
  static inline eng::KeyValueStore* so = nullptr;

  // Position of the game
  static inline int32_t lastFrame = 0;
  static inline bool mapstart = false;
  static inline int32_t TopCount = 0;
  static inline bool HitClip = false;
  static inline bool opens = false;

  // Items taken / used
  static inline bool axe_taken = false, axe_hit = false;
  static inline bool cat_taken1 = false, cat_taken2 = false, cat_taken3 = false, cat_taken4 = false;
  static inline bool cat_hit1 = false, cat_hit2 = false, cat_hit3 = false, cat_hit4 = false;
  static inline bool newspaper_taken = false;
  static inline bool knife_taken = false, knife_hit = false;
  static inline bool brush_taken = false, brush_hit = false;
  static inline bool cloth_taken = false, cloth_hit = false;
  static inline bool net_taken = false, net_hit = false;
  static inline bool spray_taken = false, spray_hit = false;
  static inline bool switch_taken = false, switch_hitted = false;
  static inline bool cutter_taken = false, cutter_hit = false;
  static inline bool pencil_taken = false, pencil_hit = false;
  static inline bool key_taken = false, key_hit = false;
  static inline bool hammer_taken = false, hammer_hit = false;
  static inline bool can_taken = false, can_hit = false;
  static inline bool arrows_taken = false;
  static inline double arrowCount = 0;
  static inline bool arrow1_hit = false, arrow2_hit = false;
  static inline bool bow_taken = false, bow_hit = false;

  // Clues and dial locks
  static inline bool line_seen = false, line_used = false;
  static inline bool kjjs_seen = false, kjjs_used = false;
  static inline bool order_seen = false, order_used = false;
  static inline bool shapes_seen = false, news_clicked = false;
  static inline bool num_5342_seen = false, num_5342_used = false;
  static inline bool diagonal_seen = false, diagonal_used = false;
  static inline bool colors_seen = false, colors_used = false;
  static inline bool yellow_seen = false, yellow_used = false;
  static inline bool switch_clicked = false;
  static inline bool fly_seen = false, fly_used = false;
  static inline bool ABDK_seen = false, ABDK_used = false;
  static inline bool Clue1_clicked = false, Clue1_saw = false, Clue1_used = false;
  static inline bool Clue2_clicked = false, Clue2_saw = false;
  static inline bool angles_used = false;

  // Puzzles
  static inline bool all_cat_hit = false, cats_arranged = false;

  // Clue book: clue ids newest first, then the empty text.
  static inline eng::ValueList clueArr{eng::Value("")};
  static inline int32_t CbookCount = 0;

  // Coins and shop. coin_taken[N] is the flag saved as "coinN_taken" (1..67).
  static constexpr int kCoins = 67;
  static inline int32_t CoinCount = 0;
  static inline std::array<bool, kCoins + 1> coin_taken{};
  static inline bool shop_clicked = false;

  // Transient flags of the shell (never saved)
  static inline bool monopen = false;
  static inline bool monVal = false;
  static inline bool Hint_clicked = false;
  static inline bool yes_Clicked = false, no_Clicked = false;
  static inline bool screenDismiss = false;

  // Every field back to its default; the store handle and the store itself
  // are left alone.
  static void reset_fun();

  // Opens the save store the first time; later calls keep the open handle.
  static void init(eng::Storage& storage);

  using Ptr = std::variant<bool*, int32_t*, double*, eng::ValueList*>;
  struct Field {
    std::string name;
    Ptr ptr;
    bool saved;
  };
  // Every field, in the order of the save record.
  static const std::vector<Field>& fields();
};

}  // namespace game
