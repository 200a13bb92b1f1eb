// The rules search walked step by step, every free step on its own, next
// to the settled walk the tests make: what each costs (and what the hints'
// search costs a frame and a hint), and that the two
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

  // The hints' search, walked as the game walks it while the watch-video
  // panel (a still screen) is open: a slice is what a frame is held up.
  // Goal: about 3 ms a slice, and none, not even the table's growth or the
  // ranking, over a frame at 30 frames a second (33 ms). A hint then asks
  // for the steps that lead on from the state as it stands; goal: under 5 ms.
  double longest = 0, total = 0;
  int slices = 0;
  {
    Search sliced(model, Settle::Finds, Search::Deferred{});
    for (bool done = false; !done; ++slices) {
      const double t = seconds([&] { done = sliced.walk(400); });
      longest = std::max(longest, t);
      total += t;
    }
  }
  std::printf(
      "walked in %d slices of 400 states: %.2f s in all, %.2f ms a slice, the longest %.2f ms (goal: "
      "about 3, none over 33)\n",
      slices, total, total / slices * 1000, longest * 1000);
  double worstHint = 0, allHints = 0;
  int hints = 0;
  for (int id = 0; id < settled->size(); id += 997, ++hints) {
    const double t = seconds([&] {
      settled->leading(settled->state(id));
      settled->shortest(settled->state(id));
    });
    worstHint = std::max(worstHint, t);
    allHints += t;
  }
  std::printf("a hint's search over %d states: %.3f ms on average, %.3f ms at most (goal: under 5)\n", hints,
              allHints / hints * 1000, worstHint * 1000);

  const bool agree = lost == 0 && a.stuck == b.stuck && a.mostHeld == b.mostHeld &&
                     a.mostBeforeHammer == b.mostBeforeHammer && settled->toWin(0) >= 0;
  return agree ? 0 : 1;
}
