#pragma once
// The menu's face for the daily run. The DAILY control makes today's run
// (UTC) the next one: the menu comes back with PLAY DAILY, the day's date
// and the day's best so far, and its DAILY control reads BACK, the way to the
// player's own game. Filled each time the menu opens.
#include "platform/scene/component.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace swarmfall {

class DailyMenu : public platform::Component {
 public:
  platform::Text* start = nullptr;      ///< the start control's label
  platform::Text* tagline = nullptr;
  platform::Text* daily = nullptr;      ///< the DAILY control's label
  platform::GameObject* bestPill = nullptr;  ///< the day's best, shown for a daily run
  platform::Text* best = nullptr;

  void OnEnable() override { Refresh(); }
  void Refresh();
  // The DAILY control: today's run on the menu, or back from it.
  static void Toggle();
  // "2 JAN 2027" for "2027-01-02".
  static std::string DayName(const std::string& date);
};

}  // namespace swarmfall
