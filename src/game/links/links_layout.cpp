// Layout of the walkthrough button (its place is in the HUD's top bar) and
// of the watch-video panel, which dims the room and asks on a card like the
// connection popup's.
#include "game/links/links.hpp"
#include "game/shell/palette.hpp"

namespace game {

using eng::Align;
using eng::ClipDef;
using eng::Rect;
using eng::TextStyle;

void defineLinkClips(eng::ClipLibrary& lib) {
  lib.define(ClipDef{"WalkthroughButton", 1, {}, {eng::imageCentred("hud/walk_btn", 0, 0)}});
  lib.define(ClipDef{
      "Symbol2copy17_418",
      1,
      {},
      {
          eng::image("screens/dim", 0, 0),
          eng::imageCentred("screens/popup_card", 400, 240),
          eng::imageCentred("hud/walk_btn", 400, 124),
          eng::text({}, Rect{170, 160, 460, 36}, TextStyle{28, palette::kInk, Align::Centre, true, true},
                    "Stuck in the house?"),
          eng::text({}, Rect{190, 202, 420, 56}, TextStyle{20, palette::kPlum, Align::Centre, false, true},
                    "Watch the walkthrough video, step by step to the door?"),
          eng::text({}, Rect{190, 262, 420, 22}, TextStyle{16, palette::kPlum, Align::Centre, false, true},
                    "The clock waits while this is open."),
          eng::child("vid_Btn", "YesButton", 305, 334),
          eng::child("vidNo_Btn", "NoButton", 495, 334),
      }});
}

std::vector<eng::Layer> linkLayers() {
  return {eng::child("watch_vid", "Symbol2copy17_418", 0, 0, 4, 7)};
}

}  // namespace game
