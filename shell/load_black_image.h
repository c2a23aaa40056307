#pragma once
// The loading scene's backdrop: shown in the settings' loading colour only
// with the loading style black (the bar brings its own look otherwise).
// Settles in its first frame, then does nothing more.
#include "platform/scene/component.h"

namespace platform {
class Image;
}

namespace swarmfall {

class LoadBlackImage : public platform::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Apply();
};

}  // namespace swarmfall
