#pragma once
#include "platform/physics/collider.h"

namespace platform {

// A ball. Its world radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  ///< object-space units, ≥ 0

  ShapeInputs Inputs() const override { return {center, {radius, 0, 0}}; }

 protected:
  void ShapeAt(const Pose& p, ColliderShape& out) const override;
};

}  // namespace platform
