#pragma once
// The loading scene's progress bar. It holds the loading scene open (load
// operation "Fill Bar") until it has filled: with the style loadingScreen it
// grows as 0.5 t^3 of real time (full after about 1.26 s) scaled by the load
// progress; with the style black it lets go at once, 0.1 s after start.
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "shell/settings_data.h"
#include "shell/shell_state.h"

namespace platform {
class Image;
}

namespace swarmfall {

class LoadFillBar : public platform::Component {
 public:
  static inline LoadFillBar*& loadFillBar = ShellState::current().loadFillBar;
  SettingsData::LoadingType loadType = SettingsData::LoadingType::directly;
  platform::Image* fillImage = nullptr;  ///< image with a fill; set by the scene builder
  bool startFill = false;
  float time = 0.0f;  ///< s of real time spent filling

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Decide();
  void Finish();
  bool finished_ = false;
};

}  // namespace swarmfall
