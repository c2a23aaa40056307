#pragma once
// Builds one enemy from its template resource ("Prefabs/Enemy1" ...): the
// object tagged "Damageable" on the damageable layer, its body look, trigger
// volume, navigation agent, animator, hit flash, shrink-away, Damageable and
// Enemy. Template keys (all checked when the template is read):
//   "type": "Enemy1".."Enemy5"   "baseHealth": int > 0   "damage": int >= 0
//   "attackSpeed": s > 0         "xpValue": >= 0         "moveSpeed": > 0
//   "rotationSpeed": >= 0        "attackRange": > 0      "radius": > 0 (body and agent)
//   "visual": {"shape": "Capsule", "size": [x, y, z], "color": "#RRGGBB"}
#include "platform/resources/resources.h"

namespace platform {
class World;
class Transform;
}  // namespace platform

namespace swarmfall {

class Enemy;

// Checks the template once; call before building copies of it.
void CheckEnemyTemplate(const platform::ContentReader& prefab);
// A hidden copy of the template under `parent`.
Enemy* CreateEnemy(platform::World& world, const platform::ContentReader& prefab, platform::Transform* parent);

}  // namespace swarmfall
