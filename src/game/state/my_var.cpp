#include "game/state/my_var.hpp"

namespace game {

const std::vector<MyVar::Field>& MyVar::fields() {
  static const std::vector<Field> table = [] {
    std::vector<Field> t;
    auto add = [&t](const char* name, Ptr p, bool saved = true) { t.push_back({name, p, saved}); };
    add("lastFrame", &lastFrame);
    add("TopCount", &TopCount);
    add("mapstart", &mapstart);
    add("HitClip", &HitClip);
    add("opens", &opens);

    add("axe_taken", &axe_taken);
    add("cat_taken1", &cat_taken1);
    add("cat_taken2", &cat_taken2);
    add("cat_taken3", &cat_taken3);
    add("cat_taken4", &cat_taken4);
    add("newspaper_taken", &newspaper_taken);
    add("knife_taken", &knife_taken);
    add("brush_taken", &brush_taken);
    add("cloth_taken", &cloth_taken);
    add("net_taken", &net_taken);
    add("spray_taken", &spray_taken);
    add("switch_taken", &switch_taken);
    add("cutter_taken", &cutter_taken);
    add("pencil_taken", &pencil_taken);
    add("key_taken", &key_taken);
    add("hammer_taken", &hammer_taken);
    add("can_taken", &can_taken);
    add("arrows_taken", &arrows_taken);
    add("bow_taken", &bow_taken);

    add("axe_hit", &axe_hit);
    add("cat_hit1", &cat_hit1);
    add("cat_hit2", &cat_hit2);
    add("cat_hit3", &cat_hit3);
    add("cat_hit4", &cat_hit4);
    add("knife_hit", &knife_hit);
    add("brush_hit", &brush_hit);
    add("cloth_hit", &cloth_hit);
    add("net_hit", &net_hit);
    add("spray_hit", &spray_hit);
    add("switch_hitted", &switch_hitted);
    add("cutter_hit", &cutter_hit);
    add("pencil_hit", &pencil_hit);
    add("key_hit", &key_hit);
    add("hammer_hit", &hammer_hit);
    add("can_hit", &can_hit);
    add("arrow1_hit", &arrow1_hit);
    add("arrow2_hit", &arrow2_hit);
    add("bow_hit", &bow_hit);

    add("arrowCount", &arrowCount);

    add("line_seen", &line_seen);
    add("line_used", &line_used);
    add("kjjs_seen", &kjjs_seen);
    add("kjjs_used", &kjjs_used);
    add("order_seen", &order_seen);
    add("order_used", &order_used);
    add("shapes_seen", &shapes_seen);
    add("news_clicked", &news_clicked);
    add("num_5342_seen", &num_5342_seen);
    add("num_5342_used", &num_5342_used);
    add("diagonal_seen", &diagonal_seen);
    add("diagonal_used", &diagonal_used);
    add("colors_seen", &colors_seen);
    add("colors_used", &colors_used);
    add("yellow_seen", &yellow_seen);
    add("yellow_used", &yellow_used);
    add("switch_clicked", &switch_clicked);
    add("fly_seen", &fly_seen);
    add("fly_used", &fly_used);
    add("ABDK_seen", &ABDK_seen);
    add("ABDK_used", &ABDK_used);
    add("Clue1_clicked", &Clue1_clicked);
    add("Clue1_saw", &Clue1_saw);
    add("Clue1_used", &Clue1_used);
    add("Clue2_clicked", &Clue2_clicked);
    add("Clue2_saw", &Clue2_saw);
    add("angles_used", &angles_used);

    add("all_cat_hit", &all_cat_hit);
    add("cats_arranged", &cats_arranged);

    add("clueArr", &clueArr);
    add("CbookCount", &CbookCount);

    add("CoinCount", &CoinCount);
    for (int n = 1; n <= kCoins; ++n) {
      t.push_back({"coin" + std::to_string(n) + "_taken", &coin_taken[n], true});
    }
    add("shop_clicked", &shop_clicked);

    add("monopen", &monopen, false);
    add("monVal", &monVal, false);
    add("Hint_clicked", &Hint_clicked, false);
    add("yes_Clicked", &yes_Clicked, false);
    add("no_Clicked", &no_Clicked, false);
    add("screenDismiss", &screenDismiss, false);
    return t;
  }();
  return table;
}

void MyVar::reset_fun() {
  for (const Field& f : fields()) {
    std::visit(
        [](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          if constexpr (std::is_same_v<T, eng::ValueList>) {
            *p = eng::ValueList{eng::Value("")};  // a new list holding only the empty text
          } else {
            *p = T{};
          }
        },
        f.ptr);
  }
}

void MyVar::init(eng::Storage& storage) {
  if (so == nullptr) so = &storage.open("trelvane");
}

}  // namespace game
