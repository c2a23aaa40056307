#pragma once
// One square ground tile with its two alternative looks.
#include "platform/scene/component.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace swarmfall {

class Chunk : public platform::Component {
 public:
  enum class Types { Ground1 = 0, Ground2 = 1 };

  platform::Transform* tr = nullptr;
  platform::GameObject* ground1 = nullptr;
  platform::GameObject* ground2 = nullptr;

  void ChangeType(Types type);
};

}  // namespace swarmfall
