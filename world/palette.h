#pragma once
// The house palette every interface builder draws with: night backdrops,
// violet cards, gold titles, green and orange controls, soft body text. The
// engine draws its own dialogs (alerts, adverts) in the same colours, so the
// shared ones are the engine's, named once.
#include "platform/math/color.h"
#include "platform/ui/ui_builder.h"

namespace swarmfall::palette {

constexpr platform::Color kNight = platform::ui_builder::kNight;
constexpr platform::Color kCard = platform::ui_builder::kCard;
constexpr platform::Color kGold = platform::ui_builder::kGold;
constexpr platform::Color kGreen = platform::ui_builder::kGreen;
constexpr platform::Color kOrange = platform::Color::Hex(0xF2883A);
constexpr platform::Color kGrey = platform::ui_builder::kGrey;
constexpr platform::Color kSoft = platform::ui_builder::kSoft;

}  // namespace swarmfall::palette
