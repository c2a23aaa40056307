#pragma once
// The run's results on the win and lose cards: time survived, the player's
// kills and level, and the three weapons that dealt the most damage (icon,
// name, damage and a bar against the best). Filled each time the card is
// shown, from the counts the run keeps; nothing is counted here.
#include <array>

#include "platform/scene/component.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace swarmfall {

class RunResults : public platform::Component {
 public:
  static constexpr int kTopWeapons = 3;

  struct Row {
    platform::GameObject* go = nullptr;  ///< hidden when fewer weapons dealt damage
    platform::Image* icon = nullptr;
    platform::Text* name = nullptr;
    platform::Text* damage = nullptr;
    platform::Image* bar = nullptr;      ///< filled by the share of the best weapon's damage
  };

  platform::Text* time = nullptr;   ///< "14:15"
  platform::Text* kills = nullptr;  ///< "3,781"
  platform::Text* level = nullptr;  ///< the player's level, from 1
  platform::GameObject* noWeapons = nullptr;  ///< "NO DAMAGE DEALT" when no weapon hit anything
  std::array<Row, kTopWeapons> rows{};
  // "NEW BEST" over the time, kills and level tiles: shown when the run broke
  // that record (the time: the level's best time or its fastest win, or the day's best).
  std::array<platform::GameObject*, 3> newBest{};

  void Refresh();
  void OnEnable() override { Refresh(); }

  // "12:05" for 725 s; "1:02:05" past an hour.
  static void FormatTime(float seconds, char* out, int size);
  // "3,781": thousands grouped.
  static void FormatCount(long n, char* out, int size);
};

}  // namespace swarmfall
