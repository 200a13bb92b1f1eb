// Layout of the walkthrough button (its place is in the HUD's top bar) and
// of the watch-video panel, which dims the room and asks on a card like the
// connection popup's, a little wider for the hint button and the hints.
#include "game/links/links.hpp"
#include "game/shell/palette.hpp"

namespace game {

using eng::Align;
using eng::ClipDef;
using eng::Rect;
using eng::TextStyle;

void defineLinkClips(eng::ClipLibrary& lib) {
  lib.define(ClipDef{"WalkthroughButton", 1, {}, {eng::imageCentred("hud/walk_btn", 0, 0)}});
  // The hint button: a candle on the panel's button face, its label saying
  // what the next tap gives.
  lib.define(ClipDef{"HintButton",
                     1,
                     {},
                     {eng::imageCentred("screens/btn_hint", 0, 0),
                      eng::text("label", Rect{-46, -12, 112, 26},
                                TextStyle{20, palette::kPlum, Align::Centre, true, false}, "Hint")}});
  lib.define(ClipDef{
      "Symbol2copy17_418",
      1,
      {},
      {
          eng::image("screens/dim", 0, 0),
          eng::imageCentred("screens/hint_card", 400, 240),
          eng::imageCentred("hud/walk_btn", 400, 106),
          eng::text("title_txt", Rect{130, 136, 540, 34},
                    TextStyle{26, palette::kInk, Align::Centre, true, true}, kPanelTitle),
          eng::text("body_txt", kHintBox,
                    TextStyle{kHintTextSize, palette::kPlum, Align::Centre, false, true}, kPanelQuestion),
          eng::text("note_txt", Rect{140, 300, 520, 22},
                    TextStyle{16, palette::kPlum, Align::Centre, false, true},
                    "The clock waits while this is open."),
          eng::child("vid_Btn", "YesButton", 224, 362),
          eng::child("hint_Btn", "HintButton", 400, 362),
          eng::child("vidNo_Btn", "NoButton", 576, 362),
      }});
}

std::vector<eng::Layer> linkLayers() {
  // Hidden until asked for: its card is not made ahead with a room's art.
  return {eng::hidden(eng::child("watch_vid", "Symbol2copy17_418", 0, 0, 4, 7))};
}

}  // namespace game
