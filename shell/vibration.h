#pragma once
// Haptic pulses on the device's vibration motor. Pulses are throttled by the
// session controller's flag (GameManager::canPlayHaptic): one pulse takes the
// flag, the controller gives it back 0.1 s later, requests in between drop.
#include "shell/sa.h"
#include "shell/shell_state.h"

namespace swarmfall {

class Vibration {
 public:
  static inline bool& vibrationEnabled = ShellState::current().vibrationEnabled;  ///< the device's vibration is on

  struct Pattern {
    int milliseconds = 0;
    int amplitude = 0;  ///< of 255
  };
  static Pattern PatternOf(SA::HapticTypes type);
  static void Haptic(SA::HapticTypes type);
};

}  // namespace swarmfall
