#pragma once
// Reading the looks and templates of content ("Prefabs/Enemy1",
// "Prefabs/Boss1", "Prefabs/Crate", the weapons' "look"): the checks every
// number goes through, the shape and effect names, the shapes of a look, and
// the physics layer the damageable volumes lie on.
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/visual.h"
#include "platform/resources/resources.h"

namespace platform {
class GameObject;
class Transform;
class World;
}  // namespace platform

namespace swarmfall {

struct PrefabFields {
  // One shape of a look, as content gives it (a child object with a Visual).
  struct ShapeLook {
    std::string name;
    platform::Shape shape = platform::Shape::Cube;
    platform::Vector3 size{1, 1, 1};  ///< world units of the unit shape
    platform::Vector3 euler{};        ///< degrees: turns the shape within its body
    platform::Vector3 offset{};       ///< local position of the shape's object
    platform::Color color = platform::Color::white();
    platform::VisualEffect effect = platform::VisualEffect::None;
    bool unlit = false;
    float alpha = 1.0f;
    bool castShadow = true;
    int layerOrder = 0;
  };


  static void RequirePositive(const platform::ContentReader& r, const char* key);     ///< a number > 0
  static void RequireNonNegative(const platform::ContentReader& r, const char* key);  ///< a number >= 0
  // A body's size or reach: above 0, at most kMaxDistance (a physics query's radius).
  static void RequireDistance(const platform::ContentReader& r, const char* key);
  static constexpr float kMaxDistance = 100.0f;
  // "Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Diamond", "Torus", "Quad", "Disc" or "Ring".
  static platform::Shape ReadShape(const platform::ContentReader& visual);
  // "None", "Glow", "Trail", "Burning" or "Shield".
  static platform::VisualEffect ReadEffect(const platform::ContentReader& visual);
  // The shapes of a look's array `key`, appended to `out`, sizes and offsets
  // times `scale`. Each is {"name", "shape", "size", "color"} and where given
  // "offset", "euler", "effect", "unlit", "alpha" (0..1), "castShadow",
  // "layerOrder"; one with "ring": {"count", "radius", "from", "step"} is
  // `count` copies around the up axis, copy i turned by from + i * step
  // degrees (step: 360 / count unless given) and set out `radius` along its
  // own forward.
  static void ReadShapes(const platform::ContentReader& look, const char* key, float scale,
                         std::vector<ShapeLook>& out);
  static ShapeLook ReadShapeLook(const platform::ContentReader& shape, float scale);
  // A child object of `parent` (on its layer) showing `look`.
  static platform::GameObject* AddShape(platform::World& world, platform::Transform* parent, const ShapeLook& look);
  // A "visual" object: shape, three sizes > 0 and a colour.
  static void CheckVisual(const platform::ContentReader& visual);
  // The first layer of the session's damageable mask: where the roster's queries look.
  static int DamageableLayer();
};

}  // namespace swarmfall
