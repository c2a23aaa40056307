#pragma once
// A set of blocking colliders that scene events can switch to pass-through.
#include <vector>

#include "platform/scene/component.h"

namespace platform {
class Collider;
}

namespace swarmfall {

class BorderControllerScript : public platform::Component {
 public:
  std::vector<platform::Collider*> colliders;
  static inline BorderControllerScript* Instance = nullptr;

  BorderControllerScript() { Instance = this; }
  void DeactivateBorders();  ///< every collider becomes a trigger: nothing is blocked any more
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

}  // namespace swarmfall
