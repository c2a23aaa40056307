#pragma once
// Reading the encounter templates ("Prefabs/Enemy1", "Prefabs/Boss1",
// "Prefabs/Crate"): the checks every number goes through, the body shape
// names, and the physics layer the damageable volumes lie on.
#include "platform/render/visual.h"
#include "platform/resources/resources.h"

namespace swarmfall {

struct PrefabFields {
  static void RequirePositive(const platform::ContentReader& r, const char* key);     ///< a number > 0
  static void RequireNonNegative(const platform::ContentReader& r, const char* key);  ///< a number >= 0
  // A body's size or reach: above 0, at most kMaxDistance (a physics query's radius).
  static void RequireDistance(const platform::ContentReader& r, const char* key);
  static constexpr float kMaxDistance = 100.0f;
  // "Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Diamond" or "Torus".
  static platform::Shape ReadShape(const platform::ContentReader& visual);
  // A "visual" object: shape, three sizes > 0 and a colour.
  static void CheckVisual(const platform::ContentReader& visual);
  // The first layer of the session's damageable mask: where the roster's queries look.
  static int DamageableLayer();
};

}  // namespace swarmfall
