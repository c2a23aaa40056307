#include "weapons/sumo.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "weapons/sumo_manager.h"
#include "weapons/weapon_look.h"
#include "world/spinner.h"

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
  if (m && m->level >= 0 && m->level < static_cast<int>(m->levelStats.size())) {
    const float r = m->levelStats[static_cast<std::size_t>(m->level)].radius;
    pivot->localScale = Vector3{r, r, r};
    col->radius = baseRadius * r;
  }
  gameObject()->SetActive(true);
}

namespace {

constexpr int kBattlements = 8;  ///< gold blocks on the evolved field's rim

// The evolved body, drawn from the normal one's bubble and rim: a violet
// dome ringed in gold.
void BuildFortress(World& world, Sumo* s, float across, WeaponLook bubble, WeaponLook rim) {
  s->evolved = AddWeaponBody(world, s->pivot, "Fortress", false);
  Transform* body = s->evolved->tr();
  bubble.size.y = across * 0.7f;
  bubble.rgb = 0xB8A8FF;
  bubble.alpha = 0.3f;
  AddWeaponShape(world, body, "Bubble", bubble)->GetComponent<Visual>()->castShadow = false;
  rim.rgb = 0xFFD25A;
  rim.effect = VisualEffect::None;
  rim.alpha = 0.9f;
  AddWeaponShape(world, body, "Rim", rim)->GetComponent<Visual>()->castShadow = false;
  // The battlements stand on the rim and turn slowly, so the field reads as
  // a wall even where the crowd hides its bubble.
  Transform* crown = AddWeaponSpin(world, body, 45.0f)->transform();
  WeaponLook block;
  block.shape = Shape::Cube;
  block.size = Vector3{0.14f, 0.22f, 0.14f};
  block.rgb = 0xFFC83C;
  for (int i = 0; i < kBattlements; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kBattlements;
    block.offset = Vector3{0.5f * across * platform::Mathf::Cos(a), 0.12f, 0.5f * across * platform::Mathf::Sin(a)};
    block.euler = Vector3{0, -a * 57.29578f, 0};
    AddWeaponShape(world, crown, "Battlement", block);
  }
}

}  // namespace

// A pale blue bubble around the player with a brighter ring where it meets
// the ground, so its edge reads on any tile; evolved (the Fortress Field), a
// violet bubble with a gold rim and a slow crown of gold battlements
// turning on it.
Sumo* Sumo::Build(World& world, Transform* parent) {
  Sumo* s = BuildRoot<Sumo>(world, parent, "Sumo", "Sumo", 0.0f);
  s->col = s->gameObject()->AddComponent<SphereCollider>();
  s->col->isTrigger = true;
  s->col->radius = 1.0f;

  const float across = 2.0f * s->col->radius;
  s->normal = AddWeaponBody(world, s->pivot, "Field", true);
  WeaponLook bubble;
  bubble.shape = Shape::Sphere;
  bubble.size = Vector3{across, across * 0.6f, across};
  bubble.rgb = 0x5AC8FF;
  bubble.effect = VisualEffect::Shield;
  bubble.alpha = 0.35f;
  AddWeaponShape(world, s->normal->tr(), "Bubble", bubble)->GetComponent<Visual>()->castShadow = false;
  WeaponLook rim;
  rim.shape = Shape::Ring;
  rim.size = Vector3{across, 1, across};
  rim.offset = Vector3{0, 0.04f, 0};
  rim.rgb = 0x9BE6FF;
  rim.unlit = true;
  rim.effect = VisualEffect::Glow;
  rim.alpha = 0.8f;
  AddWeaponShape(world, s->normal->tr(), "Rim", rim);
  WeaponLook floor = rim;
  floor.shape = Shape::Disc;
  floor.offset = Vector3{0, 0.02f, 0};
  floor.rgb = 0x3AA0FF;
  floor.effect = VisualEffect::None;
  floor.alpha = 0.18f;
  AddWeaponShape(world, s->normal->tr(), "Floor", floor);
  BuildFortress(world, s, across, bubble, rim);
  return s;
}

}  // namespace swarmfall
