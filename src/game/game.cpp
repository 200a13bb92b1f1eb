/*
 * Fills the clip library with the game's layouts and frame actions, then builds the running game
 * on top of it. The constructor needs a strict order: the library is filled first, the stage is
 * made over it, and the root clip is constructed and set before root() is used to hook up the
 * platform events.
 */
#include "game/game.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "game/coins/coins.hpp"
#include "game/lifecycle/app_lifecycle.hpp"
#include "game/links/links.hpp"
#include "game/puzzles/archery.hpp"
#include "game/rooms/room_kit.hpp"
#include "game/rooms/room_view.hpp"
#include "game/shell/ads.hpp"
#include "game/shell/layout.hpp"
#include "game/shop/shop.hpp"

namespace game {

void defineShellBehaviour(eng::ClipLibrary& lib);
void defineInventory(eng::ClipLibrary& lib);
void defineClueBook(eng::ClipLibrary& lib);
void defineMapPanel(eng::ClipLibrary& lib);
void defineCloseUpPanels(eng::ClipLibrary& lib);
void defineCatPuzzleBehaviour(eng::ClipLibrary& lib);
void defineHotspots(eng::ClipLibrary& lib);

namespace {

// Clips whose frames are looks or states (a toggle, a slot, a dial, a
// sparkle) rest on frame 1 until code moves them; only these play by
// themselves when shown.
constexpr const char* kPlaysWhenShown[] = {"Symbol1copy6_266"};

// A class with its own frame 1 action is passed over, so that action must call stop() itself if
// the clip is to rest. Star2, with three frames and no action set beside its layout, gets the stop
// here; the one-frame CoinPicture needs none.
void restOnFirstFrame(eng::ClipLibrary& lib) {
  for (const std::string& cls : lib.classNames()) {
    if (lib.find(cls)->frames <= 1 || lib.actionFor(cls, 1) != nullptr) continue;
    if (std::find(std::begin(kPlaysWhenShown), std::end(kPlaysWhenShown), cls) != std::end(kPlaysWhenShown))
      continue;
    lib.action(cls, 1, [](eng::Clip& c) { c.stop(); });
  }
}

}  // namespace

void defineGame(eng::ClipLibrary& lib) {
  defineLayout(lib);
  defineItemPickups(lib);
  defineShellBehaviour(lib);
  RoomView::define(lib);
  defineCloseUpPanels(lib);
  defineCatPuzzleBehaviour(lib);
  defineHotspots(lib);
  Coins::define(lib);
  defineShopBehaviour(lib);
  defineArcheryBehaviour(lib);
  defineInventory(lib);
  defineClueBook(lib);
  defineMapPanel(lib);
  defineExitPanel(lib);
  defineLinksBehaviour(lib);
  // Must stay last: it looks for classes still without a frame 1 action, so one defined later
  // would be missed.
  restOnFirstFrame(lib);
}

TrelvaneGame::TrelvaneGame(eng::Platform& platform, const eng::ImageBank& images, uint32_t seed)
    : library_(platform.log) {
  defineGame(library_);
  stage_ = std::make_unique<eng::Stage>(library_, images, platform.log, seed);
  // The factory keeps a reference to `platform`, which must outlive its use.
  library_.factory("Ads", [&platform](eng::Stage& s, const eng::ClipDef* def) {
    return std::make_shared<Ads>(s, def, platform);
  });
  stage_->setRoot(library_.construct(*stage_, "Ads"));
  events_.networkChange = [this] { this->root().onNetwork_ChangeHandler(); };
  root().lifecycle.attach(events_);
  events_.invoke = [this] { this->root().links.onInvoke(); };
}

TrelvaneGame::~TrelvaneGame() = default;

Ads& TrelvaneGame::root() const {
  // The cast holds because the constructor sets the root to what the "Ads" factory makes.
  return static_cast<Ads&>(*stage_->root());
}

}  // namespace game
