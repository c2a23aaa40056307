#pragma once
#include "platform/physics/collider.h"

namespace platform {

// An upright pill along the object's own y axis (characters).
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  ///< object-space units, ≥ 0; scaled by the larger of the x and z scales
  float height = 2.0f;  ///< object-space total height including both caps; never less than 2 × radius

  ShapeInputs Inputs() const override { return {center, {radius, height, 0}}; }

 protected:
  void ShapeAt(const Pose& p, ColliderShape& out) const override;
};

}  // namespace platform
