// The root game object's timeline: one frame per screen, with the layers of
// the screens, the rooms, the HUD and the overlays stacked in that order.
#include "game/links/links.hpp"
#include "game/rooms/room_layouts.hpp"
#include "game/shell/layout.hpp"
#include "game/shop/shop.hpp"

namespace game {

void defineLayout(eng::ClipLibrary& lib) {
  defineScreenClips(lib);
  defineHudClips(lib);
  defineShopClips(lib);
  defineLinkClips(lib);
  defineRoomA(lib);
  defineRoomB(lib);
  defineRoomC(lib);
  defineRoomD(lib);

  eng::ClipDef root;
  root.cls = "Ads";
  root.frames = 8;
  root.labels = {{"loader", 1}, {"playpage", 2}, {"instrcutionpage", 3}, {"main", 4}, {"f1", 5},
                 {"f2", 6},     {"f3", 7},       {"finalpages", 8}};
  for (auto part : {screenLayers(), roomLayers(), shopLayers(), hudLayers(), linkLayers(), overlayLayers()}) {
    root.layers.insert(root.layers.end(), part.begin(), part.end());
  }
  lib.define(std::move(root));
}

}  // namespace game
