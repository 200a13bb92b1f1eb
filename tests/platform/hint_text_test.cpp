// Every hint the game can give fits the watch-video panel's text box, as
// the desktop's own fonts wrap it: every level of every step of the rules,
// with the widest coin counts, and the general hint.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/links/links.hpp"
#include "game/rules/hints.hpp"
#include "platform/sdl2/font_set.hpp"

namespace {

using game::rules::Model;
using game::rules::State;

TEST(HintText, EveryHintFitsThePanelsTextBox) {
  plat::FontSet fonts(TRELVANE_SYSTEM_FONTS);
  // As the window draws it at twice the stage's size.
  constexpr float kScale = 2;
  const int px = int(std::lround(game::kHintTextSize * kScale));
  TTF_Font* font = fonts.get(true, false, px);
  ASSERT_NE(font, nullptr);
  TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
  const int wrap = int(std::lround(game::kHintBox.w * kScale));

  const Model m;
  State rich = m.start();
  rich.coins = 67;
  std::vector<std::string> texts = {game::kPanelQuestion};
  for (int k = 0; k < int(m.steps().size()); ++k)
    for (const std::string& t : game::rules::phrase(m, k, rich)) texts.push_back(t);
  int tallest = 0;
  std::string worst;
  for (const std::string& t : texts) {
    ASSERT_FALSE(t.empty());
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, t.c_str(), {0, 0, 0, 255}, Uint32(wrap));
    ASSERT_NE(s, nullptr) << t;
    const float h = float(s->h) / kScale, w = float(s->w) / kScale;
    SDL_FreeSurface(s);
    EXPECT_LE(w, game::kHintBox.w) << t;
    EXPECT_LE(h, game::kHintBox.h) << t;
    if (int(h) > tallest) {
      tallest = int(h);
      worst = t;
    }
  }
  std::cout << "[ hints    ] " << texts.size() << " texts; the tallest, " << tallest << " of "
            << game::kHintBox.h << " px: " << worst << "\n";
}

}  // namespace
