#pragma once
// The looks of the weapons: small helpers that put a shaped, coloured body
// on an instance, in the game's style (lit primitives in clear colours, a
// glow or a trail where motion should read at a glance).
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/visual.h"

namespace platform {
class GameObject;
class Transform;
class World;
}  // namespace platform

namespace swarmfall {

class Spinner;

struct WeaponLook {
  platform::Shape shape = platform::Shape::Cube;
  platform::Vector3 size{1, 1, 1};     ///< world units of the unit shape
  platform::Vector3 euler{};           ///< degrees: turns the shape within its body
  platform::Vector3 offset{};          ///< local offset of the body
  unsigned rgb = 0xFFFFFF;
  platform::VisualEffect effect = platform::VisualEffect::None;
  bool unlit = false;
  float alpha = 1.0f;
};

// An empty body (a weapon's `normal` or `evolved`) under `pivot`; the shapes go under it.
platform::GameObject* AddWeaponBody(platform::World& world, platform::Transform* pivot, const char* name,
                                    bool active);
// A child "Spin" object under `body` that turns about its up axis at
// `degreesPerSecond`; the body's shapes go under the spinner's object.
Spinner* AddWeaponSpin(platform::World& world, platform::Transform* body, float degreesPerSecond);
// A child object under `parent` showing `look`.
platform::GameObject* AddWeaponShape(platform::World& world, platform::Transform* parent, const char* name,
                                     const WeaponLook& look);

}  // namespace swarmfall
