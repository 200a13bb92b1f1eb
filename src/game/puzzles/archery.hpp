// The archery at the end of the gallery: the bow bought in the shop is
// mounted on the bracket of room view D (only once the hammer has been
// used), then the two arrows are shot at the two targets, one after the
// other. The second hit wins the game.
#pragma once

#include <array>

#include "engine/clip_library.hpp"
#include "game/items.hpp"
#include "game/state/my_var.hpp"

namespace game {

class Ads;

// The archery clip `ff.m7`: its class and the frames its behaviour and its
// layout (gallery.cpp) share.
namespace archery {
inline constexpr const char* kClass = "Archery";
inline constexpr int kNoBow = 1;
inline constexpr int kMounted = 2;       // the first target `w2` armed
inline constexpr int kFirstShot = 3;     // "s1": the lock is set here ...
inline constexpr int kFirstLift = 17;    // ... and lifted here
inline constexpr int kFirstHit = 18;     // "s2": the second target `w3` armed
inline constexpr int kSecondShot = 19;   // "s3": locked ...
inline constexpr int kSecondLift = 138;  // ... to here
inline constexpr int kEnd = 139;         // the final page follows
inline constexpr int kWon = 140;         // "s4": a won game, continued
inline constexpr int kFrames = kWon;

// The bow mount: the item it takes, the flag it waits for and the flag it
// sets.
struct Mount {
  Item bow;
  Flag needs;
  Flag done;
  const char* name;  // what a player calls the bracket
};
inline constexpr Mount kMount{Item::Bow, &MyVar::hammer_hit, &MyVar::bow_hit,
                              "empty bracket under the painting"};

// The two shots, in order: each target takes the arrows while at least
// `arrowsLeft` are left, and its hit is one arrow shot. The second wins.
struct Shot {
  const char* target;
  double arrowsLeft;
  Flag hit;
  const char* name;  // what a player calls the target
};
inline constexpr Item kArrowsItem = Item::Arrows;
inline constexpr std::array<Shot, 2> kShots = {
    {{"w2", 2, &MyVar::arrow1_hit, "left target above the door"},
     {"w3", 1, &MyVar::arrow2_hit, "right target above the door"}}};
}  // namespace archery

// Arms the whole of room view D for the bow mount (`ff_fun1`); arming it
// again adds nothing. The root calls it on every entry of room 4 while the
// bow is not mounted.
void clickfun(Ads& root);
// The bow mount: with the bow selected and the hammer used, a tap anywhere
// on room view D mounts it.
void ff_fun1(Ads& root);

void defineArcheryBehaviour(eng::ClipLibrary& lib);

}  // namespace game
