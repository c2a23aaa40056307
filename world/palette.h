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
constexpr platform::Color kBlue = platform::Color::Hex(0x3A8FD9);    ///< the daily run's controls
constexpr platform::Color kViolet = platform::Color::Hex(0x8A5CE6);  ///< the records' controls

}  // namespace swarmfall::palette
