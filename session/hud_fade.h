#pragma once
// Keeps the play field's interface out of the way of the panels: while the
// menu, a level-up, the chest, the revive offer, the pause or an end panel
// is up (or before a run starts), the HUD and the damage numbers fade out, so
// nothing of the run ghosts through a panel's dimmed screen. They come back
// when the last such panel goes. The fade runs on real time (panels pause the
// game) and changes only what is drawn.
#include <vector>

#include "platform/scene/component.h"

namespace platform {
class CanvasGroup;
class GameObject;
}  // namespace platform

namespace swarmfall {

class HudFade : public platform::Component {
 public:
  static constexpr float kFadeSeconds = 0.15f;  ///< s of real time from shown to hidden

  std::vector<platform::CanvasGroup*> groups;  ///< what fades: the HUD, the damage numbers
  std::vector<platform::GameObject*> panels;   ///< any of these shown hides the groups
  platform::GameObject* menu = nullptr;        ///< the menu hides the groups too
  platform::CanvasGroup* title = nullptr;      ///< the level's title: with the menu, not behind a panel

  bool hidden() const;       ///< whether the groups are on their way out (or out)
  bool panelShown() const;   ///< one of `panels` is up

  void LateUpdate() override;
};

}  // namespace swarmfall
