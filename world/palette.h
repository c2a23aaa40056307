#pragma once
// The house palette every interface builder draws with: night backdrops,
// violet cards, gold titles, green and orange controls, soft body text.
#include "platform/math/color.h"

namespace swarmfall::palette {

constexpr platform::Color kNight = platform::Color::Hex(0x140E24);
constexpr platform::Color kCard = platform::Color::Hex(0x2A1F4A);
constexpr platform::Color kGold = platform::Color::Hex(0xFFC93C);
constexpr platform::Color kGreen = platform::Color::Hex(0x3DBE5A);
constexpr platform::Color kOrange = platform::Color::Hex(0xF2883A);
constexpr platform::Color kGrey = platform::Color::Hex(0x5B5675);
constexpr platform::Color kSoft = platform::Color::Hex(0xCFC8F0);

}  // namespace swarmfall::palette
