// The coins and the coin counter. Sixty-seven coins lie in the rooms, each
// its own clip class with its own flag; touching one sends the root's single
// flying coin from where it lay to the counter, shedding sparkles, and the
// counter shows one more when it lands. Input stays locked from the touch
// until half a second after the landing, so only one coin is ever in the air.
#pragma once

#include "engine/clip.hpp"
#include "engine/clip_library.hpp"
#include "engine/scheduler.hpp"

namespace game {

class Ads;

class Coins {
 public:
  explicit Coins(Ads& root) : root_(root) {}

  // The 67 coin classes with their picture `pt1`, the flying coin, the
  // landing point, the sparkle `Star2` and the counter; and the coins'
  // frame-1 actions.
  static void define(eng::ClipLibrary& lib);

  // Collects coin `number` whose picture `pt1` was touched (pt1_fun_2).
  void collect(eng::Clip& pt1, int number);
  void CoinFun();       // starts the flight of `coin` to `dn`
  void CendFun2();      // ends it
  void moveHandler2();  // one sparkle, on every frame of a flight
  void CointextFun();   // `ctxt` shows CoinCount
  // Uniform from a (included) to b (excluded), from the game's seeded source.
  float getRandom2(float a, float b);

  bool flying() const { return trail_ != 0; }

 private:
  Ads& root_;
  eng::TimerId trail_ = 0;  // moveHandler2 while a flight runs
};

}  // namespace game
