/*
 * Joins a collider to its world's PhysicsWorld on enable, and works out its world pose from the
 * chain of parent transforms.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {

int Collider::layer() const { return gameObject()->layer; }

const std::string& Collider::tag() const { return gameObject()->tag; }

void Collider::OnEnable() {
  if (system_) return;
  if (PhysicsWorld* pw = world()->GetSystem<PhysicsWorld>()) pw->Register(this);
}

void Collider::OnDisable() {
  if (system_) system_->Unregister(this);
}

void Collider::SetResting(bool resting) {
  if (resting_ == resting) return;
  resting_ = resting;
  // Only leaving rest wakes the collider; coming to rest just sets the flag.
  if (system_ && !resting) system_->Wake(this);
}

static void Compose(const Transform& t, Vector3& pos, Quaternion& rot, Vector3& scale) {
  if (const Transform* p = t.parent()) {
    Compose(*p, pos, rot, scale);
    // Position goes first, as it needs the parent's rotation and scale before both are
    // overwritten: under parent scale 2, local x = 3 lies 6 units away.
    pos = pos + rot * Vector3::Scale(scale, t.localPosition);
    rot = rot * t.localRotation;
    scale = Vector3::Scale(scale, t.localScale);
  } else {
    pos = t.localPosition;
    rot = t.localRotation;
    scale = t.localScale;
  }
}

Collider::Pose Collider::WorldPose() const {
  Pose p;
  Compose(*transform(), p.position, p.rotation, p.scale);
  return p;
}

}  // namespace platform
