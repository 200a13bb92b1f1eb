// The rules search walked step by step, every free step on its own, next
// to the settled walk the tests make: what each costs, and that the two
// agree (every state of the long walk settles onto a state of the short
// one, none is stuck, and both see the same most items held and the same
// most coins before the hammer is used). Exits 1 when they disagree.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "game/rules/rules.hpp"
#include "game/shop/shop.hpp"

namespace {

using game::rules::Model;
using game::rules::Search;
using game::rules::Settle;

struct Outcome {
  int stuck = 0, mostHeld = 0, mostBeforeHammer = 0;
};

Outcome outcome(const Model& m, const Search& s) {
  Outcome o;
  const game::Flag hammerUsed = game::good(game::Item::Hammer).used;
  for (int id = 0; id < s.size(); ++id) {
    const auto& st = s.state(id);
    if (!s.winnable(id)) ++o.stuck;
    o.mostHeld = std::max(o.mostHeld, st.held());
    if (!m.has(st, hammerUsed)) o.mostBeforeHammer = std::max(o.mostBeforeHammer, m.collected(st));
  }
  return o;
}

template <typename F>
double seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  const Model model;
  std::unique_ptr<Search> settled, every;
  const double tSettled = seconds([&] { settled = std::make_unique<Search>(model, Settle::Finds); });
  const double tEvery = seconds([&] { every = std::make_unique<Search>(model, Settle::Nothing); });
  std::printf("settled on finds: %d states, %ld moves, %.2f s\n", settled->size(), settled->moves(),
              tSettled);
  std::printf("step by step:     %d states, %ld moves, %.2f s\n", every->size(), every->moves(), tEvery);

  const Outcome a = outcome(model, *settled), b = outcome(model, *every);
  std::printf("stuck %d / %d, most items held %d / %d, most coins before the hammer %d / %d\n", a.stuck,
              b.stuck, a.mostHeld, b.mostHeld, a.mostBeforeHammer, b.mostBeforeHammer);
  int lost = 0;
  for (int id = 0; id < every->size(); ++id)
    if (settled->find(every->state(id)) < 0) ++lost;
  std::printf("states of the long walk that settle nowhere: %d\n", lost);
  const bool agree = lost == 0 && a.stuck == b.stuck && a.mostHeld == b.mostHeld &&
                     a.mostBeforeHammer == b.mostBeforeHammer && settled->toWin(0) >= 0;
  return agree ? 0 : 1;
}
