#include "weapons/weapons_builder.h"

#include "platform/physics/physics.h"
#include "session/game_manager.h"
#include "weapons/kunai_manager.h"
#include "weapons/weapon_content.h"

using namespace platform;

namespace swarmfall {

namespace {

// Weapon instances touch only the damageable targets: no contacts among
// themselves, with the player, the gems or the ground.
void KeepWeaponsToTargets(int weaponLayer) {
  const GameManager* gm = GameManager::instance;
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
  roster->kunaiManager = BuildManager<KunaiManager>(world, *roster, "Kunai");

  go->SetActive(true);
  return roster;
}

}  // namespace swarmfall
