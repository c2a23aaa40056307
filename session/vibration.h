#pragma once
// Haptic pulses on the device's vibration motor. Pulses are throttled by the
// session controller's flag (GameManager::canPlayHaptic): one pulse takes the
// flag, the controller gives it back 0.1 s later, requests in between drop.
#include "session/game_context.h"

namespace swarmfall {

class Vibration {
 public:
  // The kinds of pulse (HapticTypes is this enumeration).
  enum class HapticTypes { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6, None = 7 };

  static inline bool& vibrationEnabled = GameContext::current().vibrationEnabled;  ///< the device's vibration is on

  struct Pattern {
    int milliseconds = 0;
    int amplitude = 0;  ///< of 255
  };
  static Pattern PatternOf(HapticTypes type);
  static void Haptic(HapticTypes type);
};

}  // namespace swarmfall
