/*
 * Maps each haptic type to a pulse length and strength and plays it, at most one pulse each time
 * the shared flag is set.
 */
#include "shell/vibration.h"

#include "platform/device/device.h"
#include "session/game_manager.h"

using namespace platform;

namespace swarmfall {

Vibration::Pattern Vibration::PatternOf(SA::HapticTypes type) {
  switch (type) {
    case SA::HapticTypes::Selection: return {10, 30};
    case SA::HapticTypes::Success: return {30, 90};
    case SA::HapticTypes::Warning: return {35, 140};
    case SA::HapticTypes::Failure: return {60, 180};
    case SA::HapticTypes::LightImpact: return {20, 40};
    case SA::HapticTypes::MediumImpact: return {40, 120};
    case SA::HapticTypes::HeavyImpact: return {60, 255};
    case SA::HapticTypes::None: break;
  }
  return {};
}

void Vibration::Haptic(SA::HapticTypes type) {
  if (type == SA::HapticTypes::None || !GameManager::canPlayHaptic) return;
  // The flag is taken before the vibration setting is looked at, so a request uses it up even when
  // vibration is off.
  GameManager::canPlayHaptic = false;
  if (!vibrationEnabled) return;
  Pattern p = PatternOf(type);
  // The strength becomes a fraction from 0 to 1: 120 of 255 is about 0.47.
  Device::Vibrate(p.milliseconds, static_cast<float>(p.amplitude) / 255.0f);
}

}  // namespace swarmfall
