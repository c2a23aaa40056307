#pragma once
// Loads the game scene in the background while the loading scene shows its
// bar; the switch waits until the loading scene may end and the screen is
// black.
#include <memory>

#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace platform {
struct AsyncOperation;
}

namespace swarmfall {

class AsyncLoad : public platform::Component {
 public:
  std::shared_ptr<platform::AsyncOperation> asyncLoad;  ///< the background load, once begun

  void Load();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Begin();
  platform::Routine WaitUntilLoaded();
};

}  // namespace swarmfall
