/*
 * Bends a collected object's path out and then into the player: Begin fixes the arc once, and Step
 * moves along it with the caller's own t and positions.
 */
#include "encounters/pickup_flight.h"

#include "world/curve_manager.h"

using namespace platform;

namespace swarmfall {

void PickupFlight::Begin(Vector3 at, Vector3 player, Vector3& dir, Vector3& startPos, Vector3& midPos,
                         Vector3& targetPos) {
  const Vector3 away = at - player;
  const float length = away.magnitude();
  dir = length > 0.00001f ? away / length : Vector3{};
  dir.y = 0.0f;
  startPos = at;
  midPos = startPos + dir * 8.0f + Vector3(0, 2, 0);
  targetPos = player;
}

Vector3 PickupFlight::Step(float dt, Vector3 player, Vector3 startPos, Vector3 midPos, Vector3& targetPos, float& t) {
  // Not clamped, so the last step may pass 1.
  t += dt * kSpeed;
  targetPos = player + Vector3(0, 1, 0);
  return CurveManager::Curve(startPos, midPos, targetPos, t);
}

}  // namespace swarmfall
