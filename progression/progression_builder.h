#pragma once
// Scene-1 objects of the progression, built after the weapons:
//   1. the ten modules, each with its item record, linked into the roster in
//      the roster's order (content: "Progression/Modules")
//   2. the titles, texts and icon sizes of all 26 records ("Progression/ItemInfos")
//   3. the equipment slots: a weapon row and a module row in the HUD
//   4. the level-up panel with its three cards, on a canvas above the HUD
// The icons themselves are pictures ("Progression/ItemIcons", see ItemIcons).
namespace platform {
class World;
class Transform;
}  // namespace platform

namespace swarmfall {

class WeaponManager;
class SlotManager;
class Upgrades;

struct ProgressionScene {
  SlotManager* slots = nullptr;
  Upgrades* upgrades = nullptr;
};

ProgressionScene BuildProgression(platform::World& world, WeaponManager& roster, platform::Transform* hud);

}  // namespace swarmfall
