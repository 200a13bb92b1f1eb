// A stored value as the dump writes it: numbers, flags and texts as they
// are, lists as arrays. The runner's dump and the soak's continue check
// compare values in this one form.
#pragma once

#include <nlohmann/json.hpp>
#include <type_traits>
#include <variant>

#include "engine/platform.hpp"

namespace game {

inline nlohmann::json toJson(const eng::Value& v) {
  return std::visit(
      [](const auto& x) -> nlohmann::json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, eng::ValueList>) {
          nlohmann::json a = nlohmann::json::array();
          for (const eng::Value& e : x) a.push_back(toJson(e));
          return a;
        } else {
          return nlohmann::json(x);
        }
      },
      v.v);
}

}  // namespace game
