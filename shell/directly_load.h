#pragma once
// Loads the game scene in one go once the loading scene may end: fade to
// black, then replace the scene.
#include "platform/scene/component.h"

namespace swarmfall {

class DirectlyLoad : public platform::Component {
 public:
  void Load();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace swarmfall
