/*
 * Static entry points without state of their own: results go into the caller's storage, while the
 * layer matrix and synced volumes stay in the scene.
 */
#pragma once
// Game-side shortcut to the current world's physics scene (World::current()).
// With no world or no PhysicsWorld added, queries find nothing.
#include <cstdint>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

class Collider;
class PhysicsWorld;

class Physics {
 public:
  // Bit n of a mask selects layer n: layers 3 and 5 give 8 + 32 = 0x28.
  static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

  static PhysicsWorld* world();

  static int OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, std::vector<Collider*>& out);
  static int OverlapBox(Vector3 center, Vector3 halfExtents, std::uint32_t layerMask, std::vector<Collider*>& out,
                        Quaternion orientation = Quaternion::identity());
  static bool SphereCastDown(Vector3 origin, float radius, float maxDistance, std::uint32_t layerMask,
                             RaycastHit& hit);
  static Vector3 ClosestPoint(const Collider& collider, Vector3 point);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Re-reads every collider's volume, so call it once after a batch of moves that a query in the
  // same frame must see.
  static void SyncTransforms();
};

}  // namespace platform
