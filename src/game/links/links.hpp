// The walkthrough and the outside links: the walkthrough button and the
// watch-video panel that pauses the game and offers the video (a video
// advert first, while one is ready and none has been watched to its end),
// the rating buttons, the final page's links, and the set-up of the phone's
// video-advert and rating services. Addresses and ids are in settings.hpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/clip.hpp"
#include "engine/clip_def.hpp"
#include "engine/clip_library.hpp"
#include "engine/scheduler.hpp"
#include "game/rules/hint.hpp"
#include "game/shell/root_part.hpp"

namespace game {

class Links : RootPart {
 public:
  explicit Links(Ads& root) : RootPart(root) {}

  // Sets up the video-advert and rating services, once, as the root is made.
  void setUp();
  // The system invoked the app (at its start, and again while it runs).
  void onInvoke();

  // The room screen's wiring and every entry to the hall: the panel hidden,
  // the walkthrough button answering clicks.
  void wireRoomScreen();
  void hideWatchVideo();

  // --- the walkthrough ---
  void walk_fun(eng::PointerEvent& e);
  void playVideo();
  void handleAdStart();
  void handleAdFinish(bool success);

  // --- hints, in the watch-video panel ---
  // One tap more: where to look, what to do, the answer. The game stays
  // paused and nothing of it changes; the hint is for the game as it stood
  // when the first was asked.
  void hint_fun();
  int hintLevel() const { return hintLevel_; }  // 0: none shown yet
  const rules::Hint& hint() const { return hint_; }

  // --- rating and links ---
  void rateFun(eng::PointerEvent& e);
  bool ratingShown() const { return ratingOn_; }
  void openMoreGames();
  void openCredits();

  // The pages the links open (empty when the game's own page is missing).
  std::string walkthroughAddress() const;
  std::string moreGamesAddress() const;
  std::string creditsAddress() const;

 private:
  void open(const std::string& address);
  void resumeAfterPanel();
  void showQuestion();
  void stopSearching();

  bool adsOn_ = false;     // the device has a video-advert service
  bool ratingOn_ = false;  // the device has a rating service
  int hintLevel_ = 0;
  rules::Hint hint_;
  eng::TimerId searching_ = 0;  // walks the hints' search on between frames while the panel is open
  // The advert service outlives a game; its events reach this part only
  // while the part is alive.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The hint's text box in the watch-video panel (stage units) and its size:
// every hint must fit inside it.
inline constexpr eng::Rect kHintBox{140, 174, 520, 150};
inline constexpr float kHintTextSize = 20;
// What the panel asks as it opens.
inline constexpr const char* kPanelTitle = "Stuck in the house?";
inline constexpr const char* kPanelQuestion =
    "Watch the walkthrough video, step by step to the door? Or ask for a hint.";

// The watch-video panel's buttons and the final page's link clips.
void defineLinksBehaviour(eng::ClipLibrary& lib);
// The walkthrough button and the watch-video panel.
void defineLinkClips(eng::ClipLibrary& lib);
// Root layers of the watch-video panel (rooms 4..7), above the HUD.
std::vector<eng::Layer> linkLayers();

}  // namespace game
