#include "weapons/weapons_builder.h"

#include "platform/physics/physics.h"
#include "session/game_manager.h"
#include "weapons/weapon_content.h"

using namespace platform;

namespace swarmfall {

// The managers' builders, each defined in its manager's source.
#define SWARMFALL_DECLARE_BUILDER(id, save, manager, ...) \
  Manager* Build##manager(World& world, WeaponManager& roster, const char* name);
SWARMFALL_WEAPON_KINDS(SWARMFALL_DECLARE_BUILDER)
#undef SWARMFALL_DECLARE_BUILDER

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

  // One manager per row of the kinds table, into that row's link.
#define SWARMFALL_BUILD_MANAGER(id, save, manager, ...) \
  roster->weaponLinks[save] = Build##manager(world, *roster, #id);
  SWARMFALL_WEAPON_KINDS(SWARMFALL_BUILD_MANAGER)
#undef SWARMFALL_BUILD_MANAGER

  go->SetActive(true);
  return roster;
}

}  // namespace swarmfall
