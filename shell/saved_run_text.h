#pragma once
// The menu's coins group: a small note that the saved run goes on where it
// was left ("RUN IN PROGRESS  ·  LV 4  ·  3:12"), written each time the group
// is shown; without a saved run the note's pill is hidden. The group stays up
// through play, but the note is the menu's: once the level is under way it
// goes, so it never sits over the run's own cards (the chest, the offers).
#include "platform/scene/component.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace swarmfall {

class SavedRunText : public platform::Component {
 public:
  platform::GameObject* pill = nullptr;  ///< the note's background, hidden without a run
  platform::Text* text = nullptr;

  void OnEnable() override;
  void Update() override;
};

}  // namespace swarmfall
