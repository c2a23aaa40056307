#pragma once
// The screen fade of a scene: a full-screen image that fades from black when
// the scene opens and to black before it is left. While a fade runs the
// image swallows touches. Runs in real time, so a paused game still fades.
#include <functional>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "shell/shell_state.h"

namespace platform {
class Image;
}

namespace swarmfall {

class FadeScript : public platform::Component {
 public:
  static inline FadeScript*& fadeScript = ShellState::current().fadeScript;
  std::function<void()> action;  ///< run when the fade ends
  platform::Color colorFrom;
  platform::Color colorTo;
  platform::Image* image = nullptr;  ///< the full-screen image on the same object
  bool animate = false;
  float time = 0.0f;  ///< s of real time into the fade

  // Restarts the scene's fade (a running one loses its action). Without a fade
  // image in the scene the action runs at once.
  static void StartFade(bool fadeToBlack, std::function<void()> action);
  void Init(bool fadeToBlack);

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
};

}  // namespace swarmfall
