#include "weapons/sumo.h"

#include <cmath>

#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "weapons/sumo_manager.h"
#include "weapons/weapon_look.h"

using namespace platform;

namespace swarmfall {

void Sumo::Init() {
  if (const WeaponManager* roster = WeaponManager::scr) manager = roster->sumoManager;
  baseRadius = col->radius;
  ReadyOccupants();
  gameObject()->SetActive(false);
}

// The radius comes from the table row, not from the statistics in force.
void Sumo::Activate() {
  const auto* m = static_cast<const SumoManager*>(manager);
  // Without a manager, or with a level outside the table, the field keeps its present size but is
  // still shown.
  if (m && m->level >= 0 && m->level < static_cast<int>(m->levelStats.size())) {
    const float r = m->levelStats[static_cast<std::size_t>(m->level)].radius;
    pivot->localScale = Vector3{r, r, r};
    // The trigger is on the root, outside the scaled pivot, so it is sized separately. With r =
    // 1.5 both reach 1.5 units from the centre.
    col->radius = baseRadius * r;
  }
  gameObject()->SetActive(true);
}

// A pale blue bubble around the player with a brighter ring where it meets
// the ground, so its edge reads on any tile; evolved (the Fortress Field), a
// violet bubble with a gold rim and a slow crown of gold battlements
// turning on it (the battlements stand on the rim, so the field reads as a
// wall even where the crowd hides its bubble). The look is drawn for the
// field at radius 1 (2 across); Activate scales it with the radius.
Sumo* Sumo::Build(World& world, Transform* parent, const WeaponLook& look) {
  Sumo* s = BuildRoot<Sumo>(world, parent, "Sumo", "Sumo", 0.0f, look);
  s->col = s->gameObject()->AddComponent<SphereCollider>();
  s->col->isTrigger = true;
  s->col->radius = 1.0f;

  s->PutOnLook(world);
  return s;
}

}  // namespace swarmfall
