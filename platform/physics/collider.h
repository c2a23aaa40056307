#pragma once
// Base of the physics volumes attached to scene objects.
//
// A collider takes part in physics only while it is enabled and its object is
// active: it registers with the world's PhysicsWorld in OnEnable and leaves in
// OnDisable, so hidden pool objects cost nothing. Its layer and tag are its
// object's. Leaving (disable, deactivate, destroy) drops its trigger contacts
// without exit events; coming back later starts them afresh.
//
// Trigger notifications (OnTriggerEnter/Exit) go to the enabled components of
// the collider's own object, with the other collider as argument.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/collider_shape.h"
#include "platform/scene/component.h"

namespace platform {

class PhysicsWorld;

class Collider : public Component {
 public:
  bool isTrigger = false;  ///< true: reports contacts, blocks nothing
  Vector3 center{};        ///< offset of the volume in the object's own space

  int layer() const;  ///< the object's layer, 0..31
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const { return tag() == t; }

  // The volume in world space, from the transform as it is now.
  ColliderShape WorldShape() const {
    ColliderShape s;
    ShapeAt(WorldPose(), s);
    return s;
  }
  // The collider's own numbers its volume is made of besides the transforms:
  // the centre, and the kind's sizes (a sphere's radius, a box's edges, a
  // capsule's radius and height). Physics rebuilds a volume only when these
  // or the transforms above it changed.
  struct ShapeInputs {
    Vector3 center{};
    Vector3 size{};
  };
  virtual ShapeInputs Inputs() const = 0;
  // The point of the volume nearest to `p` (`p` itself when inside).
  Vector3 ClosestPoint(Vector3 p) const { return WorldShape().ClosestPoint(p); }
  bool registered() const { return system_ != nullptr; }

  // At rest: the owner promises the volume stays as it is (transforms, centre,
  // sizes, layer, trigger flag) until it clears the mark. Physics then reads
  // it once, keeps it in a grid of volumes at rest and leaves it out of every
  // step's sync: a thousand pickups lying still cost nothing. Contacts and
  // queries are the same as for a moving volume. Clear the mark before the
  // volume moves again (set while it moves, it rests once it stands still).
  void SetResting(bool resting);
  bool resting() const { return resting_; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // World position, rotation and scale in one walk up the parent chain.
  struct Pose {
    Vector3 position{};
    Quaternion rotation{};
    Vector3 scale{1, 1, 1};
  };
  Pose WorldPose() const;
  // The volume for the object standing at `pose` (its world position, rotation
  // and scale), made over `out` (ColliderShape::SetSphere and its kin).
  virtual void ShapeAt(const Pose& pose, ColliderShape& out) const = 0;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* system_ = nullptr;  ///< set while registered
  std::uint32_t slot_ = 0;          ///< index in the system's proxy table
  bool resting_ = false;
};

}  // namespace platform
