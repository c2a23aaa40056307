#pragma once
// Builds a boss or a crate from its template resource. Boss template keys
// ("Prefabs/Boss1"; all checked when read):
//   "type": "Boss1"             "arenaType": "Rectangle" | "Circle"
//   "baseHealth": int > 0        "damage", "wallDamage": int >= 0
//   "cooldown": s > 0            "xpValue": >= 0          "moveSpeed", "rotationSpeed": >= 0
//   "bulletCount": int >= 1      "bulletSpeed": > 0       "bulletLifeTime": s > 0
//   "throwCenter": [x, y, z]     "poolCount": int >= 1    "size": int >= 4 (arena, units)
//   "radius": > 0 (the volume weapons hit)
//   "visual": {"shape", "size": [x, y, z], "color"}   (the body; horns and eyes are added)
// Crate template keys ("Prefabs/Crate"):
//   "dropRate": int (a pickup on (dropRate + 1) % of breaks)   "size": > 0 (edge, units)
#include "platform/resources/resources.h"

namespace platform {
class World;
class Transform;
}  // namespace platform

namespace swarmfall {

class Boss;
class Crate;

void CheckBossTemplate(const platform::ContentReader& prefab);
void CheckCrateTemplate(const platform::ContentReader& prefab);
// "Rectangle" -> 0, "Circle" -> 1; false for any other name.
bool ParseArenaType(const std::string& name, int& out);
// A hidden boss under `parent`, not yet initialised (Boss::Init builds its pools).
Boss* CreateBoss(platform::World& world, const platform::ContentReader& prefab, platform::Transform* parent);
Crate* CreateCrate(platform::World& world, const platform::ContentReader& prefab, platform::Transform* parent);

}  // namespace swarmfall
