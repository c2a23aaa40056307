#pragma once
// Hides developer-only objects in release builds, as soon as they are created.
#include "platform/scene/component.h"

namespace swarmfall {

class DisableOnRelease : public platform::Component {
 public:
  void Awake() override;
};

}  // namespace swarmfall
