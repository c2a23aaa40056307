/*
 * Forwards to the PhysicsWorld looked up afresh for each call that needs one; nothing is cached,
 * so a change of current world takes effect at the next call.
 */
#include "platform/physics/physics.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"

namespace platform {

PhysicsWorld* Physics::world() {
  World* w = World::current();
  return w ? w->GetSystem<PhysicsWorld>() : nullptr;
}

int Physics::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, std::vector<Collider*>& out) {
  if (PhysicsWorld* pw = world()) return pw->OverlapSphere(center, radius, layerMask, out);
  // Emptied here too, as the forwarded query does, so hits from an earlier call never stand beside
  // a count of 0.
  out.clear();
  return 0;
}

int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, std::uint32_t layerMask, std::vector<Collider*>& out,
                        Quaternion orientation) {
  if (PhysicsWorld* pw = world()) return pw->OverlapBox(center, halfExtents, layerMask, out, orientation);
  out.clear();
  return 0;
}

bool Physics::SphereCastDown(Vector3 origin, float radius, float maxDistance, std::uint32_t layerMask,
                             RaycastHit& hit) {
  PhysicsWorld* pw = world();
  // `hit` is written only when something is found; on false it keeps its old contents.
  return pw && pw->SphereCastDown(origin, radius, maxDistance, layerMask, hit);
}

Vector3 Physics::ClosestPoint(const Collider& collider, Vector3 point) { return collider.ClosestPoint(point); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // With no scene the setting is dropped, not kept for a later one.
  if (PhysicsWorld* pw = world()) pw->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* pw = world();
  return pw && pw->GetIgnoreLayerCollision(a, b);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* pw = world()) pw->SyncTransforms();
}

}  // namespace platform
