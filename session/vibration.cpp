/*
 * Turns a kind of pulse into a duration and strength for the motor, dropping requests while the
 * shared throttle flag is taken.
 */
#include "session/vibration.h"

#include "platform/device/device.h"
#include "session/game_manager.h"

using namespace platform;

namespace swarmfall {

Vibration::Pattern Vibration::PatternOf(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection: return {10, 30};
    case HapticTypes::Success: return {30, 90};
    case HapticTypes::Warning: return {35, 140};
    case HapticTypes::Failure: return {60, 180};
    case HapticTypes::LightImpact: return {20, 40};
    case HapticTypes::MediumImpact: return {40, 120};
    case HapticTypes::HeavyImpact: return {60, 255};
    case HapticTypes::None: break;
  }
  return {};
}

void Vibration::Haptic(HapticTypes type) {
  if (type == HapticTypes::None || !GameManager::canPlayHaptic) return;
  // Taken before the vibrationEnabled test, so a request uses up the slot even with vibration off.
  GameManager::canPlayHaptic = false;
  if (!vibrationEnabled) return;
  Pattern p = PatternOf(type);
  // Scales 0..255 to 0..1: MediumImpact's 120 becomes about 0.47.
  Device::Vibrate(p.milliseconds, static_cast<float>(p.amplitude) / 255.0f);
}

}  // namespace swarmfall
