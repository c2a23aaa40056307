#pragma once
// The RECORDS panel from the menu: the totals over every run, then one row
// per level played (the furthest first) with its best time survived, its
// fastest win, its most kills and the highest player level, and today's
// daily best. Filled each time the panel opens, from the records in memory.
#include <array>

#include "platform/scene/component.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace swarmfall {

class RecordsPanel : public platform::Component {
 public:
  static constexpr int kRows = 7;
  enum Total { Runs = 0, Kills = 1, Bosses = 2, Evolutions = 3, Played = 4 };
  static constexpr int kTotals = 5;

  struct Row {
    platform::GameObject* go = nullptr;
    platform::Text* level = nullptr;
    platform::Text* time = nullptr;
    platform::Text* win = nullptr;    ///< "-" before the level's first win
    platform::Text* kills = nullptr;
    platform::Text* playerLevel = nullptr;
  };

  std::array<platform::Text*, kTotals> totals{};
  std::array<Row, kRows> rows{};
  platform::GameObject* none = nullptr;  ///< "NO RECORDS YET" before the first finished level
  platform::Text* daily = nullptr;       ///< today's daily best, or how to play it

  void OnEnable() override { Refresh(); }
  void Refresh();
};

}  // namespace swarmfall
