/*
 * Lets a part reach its root's controls and stage by forwarding each call.
 */
#include "game/shell/root_part.hpp"

#include "game/shell/ads.hpp"

namespace game {

// Binds myVar by reference, so a part's writes reach the root's own registry.
RootPart::RootPart(Ads& root) : root_(root), myVar(root.myVar) {}

eng::Clip& RootPart::kid(std::string_view name) {
  return root_.kid(name);
}
eng::Stage& RootPart::stage() {
  return root_.stage();
}
void RootPart::DisabledFunc() {
  root_.DisabledFunc();
}
void RootPart::EnabledFunc() {
  root_.EnabledFunc();
}

}  // namespace game
