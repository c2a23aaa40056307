/*
 * Assembles the weapon side of the scene: one roster object, its content, a manager for each
 * weapon link, and the hit reactions of missiles and rockets. Settings come first, then managers,
 * then activation, because each manager takes its layer from the roster while it is being built.
 * The GameManager and its damageableMask must be ready beforehand, since the collision filter
 * reads the mask once, during the build.
 */
#include "weapons/weapons_builder.h"

#include "encounters/hit_sources.h"
#include "platform/physics/physics.h"
#include "session/game_manager.h"
#include "weapons/boomerang_manager.h"
#include "weapons/circle_weapon_manager.h"
#include "weapons/cloaker_manager.h"
#include "weapons/drill_manager.h"
#include "weapons/flamethrower_manager.h"
#include "weapons/kunai_manager.h"
#include "weapons/meteor_manager.h"
#include "weapons/missile.h"
#include "weapons/missile_manager.h"
#include "weapons/rocket.h"
#include "weapons/rocket_manager.h"
#include "weapons/saw_manager.h"
#include "weapons/sumo2_manager.h"
#include "weapons/sumo_manager.h"
#include "weapons/weapon_content.h"

using namespace platform;

namespace swarmfall {

namespace {

// Weapon instances touch only the damageable targets: no contacts among
// themselves, with the player, the gems or the ground.
void KeepWeaponsToTargets(int weaponLayer) {
  const GameManager* gm = GameManager::instance;
  // With no GameManager the mask is 0 and the loop cuts weapons off from all 32 layers. A mask of
  // 0x300 would keep layers 8 and 9 and ignore the other 30.
  const std::uint32_t targets = gm ? gm->damageableMask : 0u;
  for (int layer = 0; layer < 32; ++layer)
    if (!((targets >> layer) & 1u)) Physics::IgnoreLayerCollision(weaponLayer, layer);
}

}  // namespace

WeaponManager* BuildWeapons(World& world) {
  GameObject* go = world.CreateObject("WeaponManager", nullptr, false);
  auto* roster = go->AddComponent<WeaponManager>();
  WeaponContent::LoadRoster(Resources::Load("Weapons/Roster"), *roster);
  KeepWeaponsToTargets(roster->weaponLayer);

  // One line per weapon, in any order: the roster's Init walks them in save order.
  roster->cloakerManager = BuildManager<CloakerManager>(world, *roster, "Cloaker");
  // BuildManager also appends each manager's Info to weaponInfos, so the order of these lines sets
  // the order of that list, though not the save indices.
  roster->rocketManager = BuildManager<RocketManager>(world, *roster, "Rocket");
  roster->kunaiManager = BuildManager<KunaiManager>(world, *roster, "Kunai");
  roster->sawManager = BuildManager<SawManager>(world, *roster, "Saw");
  roster->missileManager = BuildManager<MissileManager>(world, *roster, "Missile");
  roster->meteorManager = BuildManager<MeteorManager>(world, *roster, "Meteor");
  roster->boomerangManager = BuildManager<BoomerangManager>(world, *roster, "Boomerang");
  roster->sumoManager = BuildManager<SumoManager>(world, *roster, "Sumo");
  roster->drillManager = BuildManager<DrillManager>(world, *roster, "Drill");
  roster->flamethrowerManager = BuildManager<FlamethrowerManager>(world, *roster, "Flamethrower");
  roster->sumo2Manager = BuildManager<Sumo2Manager>(world, *roster, "Sumo2");
  // The five circle managers share one class; the name selects the content each one loads.
  roster->circleWeaponManager1 = BuildManager<CircleWeaponManager>(world, *roster, "Circle1");
  roster->circleWeaponManager2 = BuildManager<CircleWeaponManager>(world, *roster, "Circle2");
  roster->circleWeaponManager3 = BuildManager<CircleWeaponManager>(world, *roster, "Circle3");
  roster->circleWeaponManager4 = BuildManager<CircleWeaponManager>(world, *roster, "Circle4");
  roster->circleWeaponManager5 = BuildManager<CircleWeaponManager>(world, *roster, "Circle5");
  // What a struck missile and rocket do, as the targets' routing asks.
  HitSources::BindReactions(&Missile::Struck, &Rocket::Struck);

  // Switched on only once the links are filled; the manager objects beneath keep their own off
  // state.
  go->SetActive(true);
  return roster;
}

}  // namespace swarmfall
