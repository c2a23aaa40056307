#pragma once
// The flight every collected thing takes into the player (gems, pickups, the
// chest): it springs away from the player and up, then curves in along the
// quadratic arc in 1 / 1.8 s, homing on the player as it moves.
#include "platform/math/vector3.h"

namespace swarmfall {

struct PickupFlight {
  static constexpr float kSpeed = 1.8f;  ///< flight progress per s

  // The arc of a flight from `at` with the player at `player`: dir is the
  // horizontal direction away from the player (zero straight above or below
  // it), the control point eight units beyond and two up.
  static void Begin(platform::Vector3 at, platform::Vector3 player, platform::Vector3& dir,
                    platform::Vector3& startPos, platform::Vector3& midPos, platform::Vector3& targetPos);
  // One step of `dt` s: advances t, aims at the player's chest and returns
  // where the flier is now. Arrived when t >= 1.
  static platform::Vector3 Step(float dt, platform::Vector3 player, platform::Vector3 startPos,
                                platform::Vector3 midPos, platform::Vector3& targetPos, float& t);
};

}  // namespace swarmfall
