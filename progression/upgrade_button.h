#pragma once
// One offer card of the level-up panel: what it shows and the pieces the
// panel switches on and off for a weapon, a module, an evolution, a new item
// or the heal. The panel fills it; a tap on it (or its key) picks it.
#include <vector>

#include "platform/scene/component.h"

namespace platform {
class GameObject;
class Text;
class Image;
class Button;
}  // namespace platform

namespace swarmfall {

class Info;

class UpgradeButton : public platform::Component {
 public:
  platform::GameObject* go = nullptr;  ///< the whole card; hidden when fewer offers exist
  platform::Text* title = nullptr;
  platform::Text* info = nullptr;      ///< the description lines
  platform::Image* icon = nullptr;
  platform::Image* evoIcon = nullptr;  ///< the weapon an offered module makes evolvable
  platform::GameObject* weaponTop = nullptr;
  platform::GameObject* moduleTop = nullptr;
  platform::GameObject* evoTop = nullptr;
  platform::GameObject* weaponBack = nullptr;
  platform::GameObject* moduleBack = nullptr;
  platform::GameObject* evoBack = nullptr;
  platform::GameObject* shodowStar = nullptr;  ///< the row of empty star frames
  platform::GameObject* evolveStar = nullptr;  ///< shown instead of stars on an evolution
  platform::GameObject* evo = nullptr;         ///< holds evoIcon
  platform::GameObject* newText = nullptr;     ///< "NEW": not owned yet
  std::vector<platform::GameObject*> stars;    ///< five, each with the clips "StarIdle" and "StarFade"
  Info* uiInfo = nullptr;                      ///< the item offered here
  platform::Button* control = nullptr;         ///< the card's tap target
  platform::GameObject* highlight = nullptr;   ///< the keyboard and gamepad cursor's frame
  platform::GameObject* keyHint = nullptr;     ///< the key that picks this card; hidden after a tap
};

}  // namespace swarmfall
