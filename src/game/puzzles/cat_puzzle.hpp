// The cat board's table: which figure stands on which plinth and the flags
// of its two stages. The board's behaviour (cat_puzzle.cpp), the hall's
// row and the rules of progress (rules/) read it.
#pragma once

#include <array>

#include "game/items.hpp"
#include "game/state/my_var.hpp"

namespace game::catboard {

inline constexpr const char* kClass = "CatPuzzle";

struct Figure {
  Item item;
  int place;  // c<place>
  Flag placed;
};

// Cats 1 and 2 come from the gallery's carved chest, cats 3 and 4 from the
// hall's brass box. The selection is tested against them in this order.
inline constexpr std::array<Figure, 4> kFigures = {{
    {Item::Cat3, 3, &MyVar::cat_hit3},
    {Item::Cat4, 4, &MyVar::cat_hit4},
    {Item::Cat1, 1, &MyVar::cat_hit1},
    {Item::Cat2, 2, &MyVar::cat_hit2},
}};

inline constexpr Flag kAllPlaced = &MyVar::all_cat_hit;   // the tiles' stage follows
inline constexpr Flag kArranged = &MyVar::cats_arranged;  // solved, for good

}  // namespace game::catboard
