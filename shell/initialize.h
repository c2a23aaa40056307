#pragma once
// Scene 0's bootstrap: builds the shell once per process (settings, save
// record, frame rate, services on one object that survives every scene
// change). A second bootstrap (scene 0 entered again) removes itself and
// only sends the loader on to the game scene again.
#include "platform/scene/component.h"

namespace swarmfall {

class Initialize : public platform::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ReenterLoading();
  void InitSDKs();
};

}  // namespace swarmfall
