#pragma once
// The looks of the weapons, read from each weapon's content ("Weapons/<Name>",
// its "look") by the same readers as the enemies' looks (PrefabFields): in
// the game's style, lit primitives in clear colours, a glow or a trail where
// motion should read at a glance.
//
//   "look": {
//     "normal":  {"name": "Normal", "shapes": [ ... ]},       the body before evolution
//     "evolved": {"name": "Evolved", "position": [0, 0.9, 0], "scale": 1.35,
//                 "shapes": [ ... ], "spin": {"speed": 45, "shapes": [ ... ]}},
//     "parts":   {"shadow": { one shape }, ...}                shapes the weapon's code drives
//   }
// A body is an empty object under the instance's pivot, at "position", with
// its shapes (PrefabFields::ReadShapes; sizes and offsets times "scale") and,
// with "spin", a child "Spin" object turning about its up axis at "speed"
// degrees per second carrying the spin's shapes. A look is read once per
// scene by the manager; every instance of its pool is built from it.
#include <map>
#include <string>
#include <vector>

#include "encounters/prefab_fields.h"
#include "platform/math/vector3.h"
#include "platform/resources/resources.h"

namespace platform {
class GameObject;
class Transform;
class World;
}  // namespace platform

namespace swarmfall {

class Spinner;

struct WeaponLook {
  struct Body {
    std::string name;
    platform::Vector3 position{};  ///< local position under the pivot
    std::vector<PrefabFields::ShapeLook> shapes;
    bool spins = false;
    float spinSpeed = 0.0f;  ///< degrees per second of the "Spin" child
    std::vector<PrefabFields::ShapeLook> spinShapes;
  };
  struct Built {
    platform::GameObject* body = nullptr;
    Spinner* spin = nullptr;  ///< null: the body does not spin
  };

  Body normal;
  Body evolved;
  std::map<std::string, PrefabFields::ShapeLook, std::less<>> parts;

  static WeaponLook Read(const platform::ContentReader& look);
  // The body under `parent`, shown or hidden.
  static Built Add(platform::World& world, platform::Transform* parent, const Body& body, bool active);
  // The part `name` as a child object of `parent`; null when the look has no
  // such part (a weapon whose code drives parts asks for them on loading).
  platform::GameObject* AddPart(platform::World& world, platform::Transform* parent, const char* name) const;
};

}  // namespace swarmfall
