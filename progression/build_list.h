#pragma once
// The player's build on the pause card: the owned weapons and modules in the
// order they were bought, each its icon (a weapon's evolved icon once it has
// evolved) over its level ("LV 3", "MAX", "EVO"); the free places show as
// empty frames. Filled each time the card is shown.
#include <array>

#include "platform/scene/component.h"

namespace platform {
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace platform

namespace swarmfall {

class BuildList : public platform::Component {
 public:
  static constexpr int kPlaces = 6;  ///< per row: as many as the equipment slots

  struct Place {
    platform::Image* frame = nullptr;
    platform::Image* icon = nullptr;  ///< hidden while the place is free
    platform::Text* level = nullptr;
  };
  std::array<Place, kPlaces> weapons{};
  std::array<Place, kPlaces> modules{};

  void Refresh();
  void OnEnable() override { Refresh(); }

  // The two labelled rows, laid on `card` from `top` (canvas units below its top edge) down.
  static BuildList* Build(platform::World& world, platform::Transform* card, float top);
};

}  // namespace swarmfall
