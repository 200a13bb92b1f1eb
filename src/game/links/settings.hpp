// The game's outside settings, all in one place: the pages it links to and
// the ids it gives the phone's video-advert and rating services. An empty
// page address means the page that ships with the game.
#pragma once

namespace game::settings {

// The version the advert service is told.
inline constexpr const char* kAppVersion = "1.0";

// The walkthrough video: a video page and the id of the video on it. Until a
// video is published both stay empty and the game opens its own walkthrough
// page, made from the walkthrough in its docs.
inline constexpr const char* kVideoPage = "";
inline constexpr const char* kVideoId = "";
inline constexpr const char* kShippedWalkthrough = "walkthrough.html";

// The video-advert service's ids for this game and its walkthrough zone.
inline constexpr const char* kAdAppId = "trelvane-android";
inline constexpr const char* kAdVideoZone = "walkthrough-video";

// The rating service's id for this app.
inline constexpr const char* kRatingAppId = "123456";

// The maker's other games: the app store's listing for the maker's name.
inline constexpr const char* kMoreGamesPage = "https://play.google.com/store/search?q=Trelvane&c=apps";

// Where the game's fonts, libraries and sounds come from. The sounds are made
// by the game's own synthesizer, so the game ships this page itself.
inline constexpr const char* kCreditsPage = "";
inline constexpr const char* kShippedCredits = "credits.html";

}  // namespace game::settings
