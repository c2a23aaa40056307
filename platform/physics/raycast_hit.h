#pragma once
#include "platform/math/vector3.h"

namespace platform {

class Collider;

// What a cast touched first.
struct RaycastHit {
  Vector3 point{};              ///< contact point on the collider's surface
  Vector3 normal{};             ///< unit vector from the contact towards the cast's centre
  float distance = 0.0f;        ///< how far the cast's centre travelled, ≥ 0
  Collider* collider = nullptr;
};

}  // namespace platform
