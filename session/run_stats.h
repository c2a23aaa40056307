#pragma once
// The run's figures in a corner of the HUD: the level's time left (m:ss) and
// the enemies defeated. Shown only while a run is on and the player has not
// switched them off in the settings; the texts change only when the shown
// second or count does, without touching the heap.
#include "platform/scene/component.h"
#include "session/game_context.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace swarmfall {

class RunStats : public platform::Component {
 public:
  static inline bool& shown = GameContext::current().runStatsShown;  ///< the player's choice

  platform::GameObject* group = nullptr;  ///< both figures; hidden outside a run
  platform::Text* timeText = nullptr;     ///< time left, "14:59"
  platform::Text* killText = nullptr;     ///< enemies defeated

  // Whole seconds as "m:ss" (under an hour) or "h:mm:ss" into `out` (at least 16 bytes).
  static void FormatTime(int seconds, char* out, int size);

  void Update() override;

 private:
  int shownSeconds_ = -1, shownKills_ = -1;
};

}  // namespace swarmfall
