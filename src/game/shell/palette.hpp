// The house palette (docs/art.md) for text drawn by the engine, so every
// layout file speaks the same colours.
#pragma once

#include <cstdint>

namespace game::palette {

inline constexpr uint32_t kInk = 0x24170F;
inline constexpr uint32_t kPlum = 0x47304A;
inline constexpr uint32_t kCream = 0xF5E6C8;
inline constexpr uint32_t kParchment = 0xE2CBA0;
inline constexpr uint32_t kWalnut = 0x5B3A26;
inline constexpr uint32_t kBrick = 0xA6463A;

}  // namespace game::palette
