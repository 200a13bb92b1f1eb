/*
 * Lists the registry's fields as named pointers into the object itself, and resets them in place.
 */
#include "game/state/my_var.hpp"

namespace game {

std::vector<MyVar::Field> MyVar::fields() {
  std::vector<Field> t;
  t.reserve(96 + kCoins);
#define TRELVANE_MYVAR_ADD(type, name, init, saved) t.push_back({#name, &name, saved});
#define TRELVANE_MYVAR_COINS        \
  for (int n = 1; n <= kCoins; ++n) \
    t.push_back({"coin" + std::to_string(n) + "_taken", &coin_taken[std::size_t(n)], true});
  TRELVANE_MYVAR_FIELDS(TRELVANE_MYVAR_ADD, TRELVANE_MYVAR_COINS)
#undef TRELVANE_MYVAR_COINS
#undef TRELVANE_MYVAR_ADD
  return t;
}

void MyVar::reset_fun() {
  // The fresh MyVar has a null handle, so the open one is carried across the assignment.
  eng::KeyValueStore* store = so;
  *this = MyVar{};
  so = store;
}

void MyVar::init(eng::Storage& storage) {
  // A null handle means not yet opened.
  if (so == nullptr) so = &storage.open("trelvane");
}

}  // namespace game
