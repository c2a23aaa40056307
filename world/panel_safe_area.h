#pragma once
// Fits a panel's rectangle to the part of the screen that notches and
// rounded corners leave free. Renames its object "pan_safeArea".
#include "platform/ui/screen.h"
#include "platform/scene/component.h"

namespace swarmfall {

class PanelSafeArea : public platform::Component {
 public:
  void Awake() override;
  void Update() override;  ///< follows a changed screen or safe area

 private:
  void Fit();
  platform::Rect applied_{};
  int screenW_ = 0, screenH_ = 0;
};

}  // namespace swarmfall
