#pragma once
// The player's own pause: the HUD's pause control, Escape or Back (or the
// game going to the background) during a run freezes it behind a "PAUSED"
// card; Escape, Back or the resume control carries on. It pauses through the
// session controller like the level-up offers do, and lifts only a pause it
// made. The pause control shows only while a run can be paused (a phone with
// gesture navigation has no Back key).
#include <functional>

#include "platform/scene/component.h"

namespace platform {
class GameObject;
}

namespace swarmfall {

class PauseMenu : public platform::Component {
 public:
  platform::GameObject* panel = nullptr;   ///< the card shown while paused
  platform::GameObject* button = nullptr;  ///< the HUD's pause control
  platform::GameObject* card = nullptr;    ///< the card: the build list is laid on it
  std::function<void()> toMenu;            ///< loads the game scene afresh, at its menu

  bool paused() const { return paused_; }
  void Open();    ///< pauses a run that is on and not already held
  void Resume();  ///< lifts the pause this menu made
  // QUIT TO MENU: the run is saved as on going to the background, then the menu comes.
  void QuitToMenu();

  void Update() override;
  void OnApplicationPause(bool background) override;

 private:
  bool paused_ = false;
};

}  // namespace swarmfall
