// Ads: the root game object. Its main timeline holds the eight screens
// (loader, title, story page, the four rooms, final page); it owns the room
// screen's controls for the whole run and every clip of the scene calls its
// operations. It is a front: the screen flow, the input lock and the save's
// loading are its own; the inventory, the clue book, the clock and sound,
// the connection gate, the navigation and the links are parts that own their state,
// and the root keeps the names that clips, scenarios and the save use for
// their values and operations, forwarding each to its part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/clip.hpp"
#include "engine/clip_library.hpp"
#include "engine/platform.hpp"
#include "engine/scheduler.hpp"
#include "game/clock/clock_sound.hpp"
#include "game/cluebook/clue_book.hpp"
#include "game/coins/coins.hpp"
#include "game/connection/connection_gate.hpp"
#include "game/inventory/inventory.hpp"
#include "game/lifecycle/app_lifecycle.hpp"
#include "game/links/links.hpp"
#include "game/navigation/navigation.hpp"
#include "game/save/save_game.hpp"
#include "game/state/my_var.hpp"

namespace game {

class Ads : public eng::Clip {
 public:
  Ads(eng::Stage& stage, const eng::ClipDef* def, eng::Platform& platform);

  // Registers the frame actions of the root and of the shell's clips.
  static void defineBehaviour(eng::ClipLibrary& lib);

  // This game's registry of progress.
  MyVar myVar;
  // The coins' flight and the coin counter.
  Coins coins{*this};
  void CointextFun() { coins.CointextFun(); }

  // --- the parts, each owning its state ---
  Inventory inventory{*this};
  ClueBook clueBook{*this};
  ClockSound clockSound{*this};
  ConnectionGate connection{*this};
  Navigation navigation{*this};
  SaveGame save{*this};
  AppLifecycle lifecycle{*this};
  Links links{*this};

  // --- game fields (start-up values; resetvaribl gives the new-game ones) ---
  // The parts' values under the root's names, where the save, the scenario
  // runner and the clips reach them.
  std::vector<int32_t>& array = inventory.array;
  int32_t& total = inventory.total;
  eng::Glow& blow = inventory.blow;
  int32_t& timerunss = clockSound.timerunss;
  std::string& min = clockSound.min;
  std::string& sec = clockSound.sec;
  int32_t& score = clockSound.score;
  bool& mutStart = clockSound.mutStart;
  bool& bg_mut = clockSound.bg_mut;
  bool& ef_mut = clockSound.ef_mut;
  bool& gametimePause = clockSound.gametimePause;
  bool& hasWifi = connection.hasWifi;
  // The screen flow's own.
  bool once = false;
  bool gametimeStart = false;
  bool timedeactive = false;
  bool gameStatus = false;

  // --- input lock: one switch, the latest call wins ---
  void DisabledFunc();
  void EnabledFunc();
  bool inputLocked() const { return !mouseEnabled; }

  // --- screen flow ---
  void resetvaribl();
  void coomonfunscalls();
  void playNow1(eng::PointerEvent& e);
  void loadbtn_fun(eng::PointerEvent& e);
  void playNow(eng::PointerEvent& e);
  void nxtpage(eng::PointerEvent& e);
  void loadFun() { save.loadFun(); }
  void saveFun() { save.saveFun(); }
  void allremovedfuns();

  // --- clock, music and sound ---
  void playSound(const std::string& name) { clockSound.playSound(name); }
  void startClock() { clockSound.startClock(); }
  void stopClock() { clockSound.stopClock(); }
  void startMusic() { clockSound.startMusic(); }
  void stopAllSound() { clockSound.stopAllSound(); }
  void showClockText() { clockSound.showClockText(); }
  void mutefun(eng::PointerEvent& e) { clockSound.mutefun(e); }

  // --- leaving and returning, keys, the exit confirmation panel ---
  void handleActivate() { lifecycle.handleActivate(); }
  void handleDeactivate() { lifecycle.handleDeactivate(); }
  void onResume() { lifecycle.onResume(); }
  void handleKeys(const eng::KeyPress& key) { lifecycle.handleKeys(key); }
  void popy() { lifecycle.popy(); }
  void popn() { lifecycle.popn(); }

  // --- connection gate ---
  void isConnectionOn() { connection.isConnectionOn(); }
  void onNetwork_ChangeHandler() { connection.onNetwork_ChangeHandler(); }

  // --- the walkthrough and the links ---
  void walk_fun(eng::PointerEvent& e) { links.walk_fun(e); }
  void playVideo() { links.playVideo(); }
  void handleAdStart() { links.handleAdStart(); }
  void handleAdFinish(bool success) { links.handleAdFinish(success); }
  void rateFun(eng::PointerEvent& e) { links.rateFun(e); }

  // --- room navigation, the map intro and the map panel ---
  void Right_btnFun(eng::PointerEvent& e) { navigation.Right_btnFun(e); }
  void Left_btnFun(eng::PointerEvent& e) { navigation.Left_btnFun(e); }
  void Down_btnFun(eng::PointerEvent& e) { navigation.Down_btnFun(e); }
  void startMapFun() { navigation.startMapFun(); }
  void mapTween() { navigation.mapTween(); }
  void mapTween1() { navigation.mapTween1(); }

  // --- inventory ---
  void inventrys();  // the items and the clue book button answer presses
  void subtakeInv(int oId) { inventory.subtakeInv(oId); }
  void butStartFun1(int id, eng::Vec2 pointer) { inventory.butStartFun1(id, pointer); }
  void pannalscontentclicks(eng::Clip& item) { inventory.pannalscontentclicks(item); }
  void funloop() { inventory.funloop(); }
  void prev() { inventory.prev(); }
  eng::Clip* content() { return inventory.content(); }
  eng::Clip* itemClip(int id) { return inventory.itemClip(id); }
  eng::Clip* slotClip(int k) { return inventory.slotClip(k); }
  static int itemIdOf(const eng::Clip& item) { return Inventory::itemIdOf(item); }

  // --- items and clues leaving ---
  void coomonremo() { inventory.coomonremo(); }
  void PanelSpliceFun(int id) { inventory.PanelSpliceFun(id); }
  void newspaper_used() { inventory.newspaper_used(); }
  void StextFun() { inventory.StextFun(); }
  void paperSpliceFun1(int id) { clueBook.paperSpliceFun1(id); }

  // --- the clue book ---
  void CtakenFun() { clueBook.CtakenFun(); }
  void cbook_Fun(eng::PointerEvent& e) { clueBook.cbook_Fun(e); }
  void showCluePage(int index) { clueBook.showCluePage(index); }
  void clueBookLook() { clueBook.clueBookLook(); }

  eng::Platform& platform() { return platform_; }
  eng::KeyValueStore& store();
  Clip& kid(std::string_view name);  // a root child that the layout guarantees

 private:
  void startUp();
  void titleScreen();
  void storyPage();
  void roomEntry(int frame);
  void finalPage();
  void startNewGame();
  void askNewGame();

  eng::Platform& platform_;
};

// The root of the stage as the game object (every clip reaches it).
Ads& ads(const eng::Clip& any);

// The registry of the game that a clip belongs to.
inline MyVar& myVar(const eng::Clip& any) {
  return ads(any).myVar;
}

}  // namespace game
