#pragma once
#include "platform/physics/collider.h"

namespace platform {

// A box turned with its object.
class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};  ///< object-space edge lengths, ≥ 0

  ShapeInputs Inputs() const override { return {center, size}; }

 protected:
  void ShapeAt(const Pose& p, ColliderShape& out) const override;
};

}  // namespace platform
