#include "game/game.hpp"

#include "game/shell/ads.hpp"
#include "game/shell/layout.hpp"

namespace game {

void defineShellBehaviour(eng::ClipLibrary& lib);

void defineGame(eng::ClipLibrary& lib) {
  defineLayout(lib);
  defineShellBehaviour(lib);
}

TrelvaneGame::TrelvaneGame(eng::Platform& platform, const eng::ImageBank& images, uint32_t seed)
    : platform_(platform) {
  defineGame(library_);
  stage_ = std::make_unique<eng::Stage>(library_, images, seed);
  library_.factory("Ads", [&platform](eng::Stage& s, const eng::ClipDef* def) {
    return std::make_shared<Ads>(s, def, platform);
  });
  stage_->setRoot(library_.construct(*stage_, "Ads"));
  events_.networkChange = [this] { this->root().onNetwork_ChangeHandler(); };
}

TrelvaneGame::~TrelvaneGame() = default;

Ads& TrelvaneGame::root() const { return static_cast<Ads&>(*stage_->root()); }

// The game asks to leave through Lifecycle::exit, which the platform's own
// loop watches; nothing else ends it from inside.
bool TrelvaneGame::exitRequested() const { return false; }

}  // namespace game
