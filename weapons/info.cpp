#include "weapons/info.h"

#include "platform/ui/sprite_library.h"
#include "weapons/module.h"
#include "session/game_manager.h"
#include "weapons/manager.h"

namespace swarmfall {


void Info::Init(WeaponManager::Weapons w) {
  type = Types::Weapon;
  weapon = w;
  if (const WeaponManager* roster = WeaponManager::scr) {
    upgradeIcon = roster->GetSprite(w, false);
    evolutionIcon = roster->GetSprite(w, true);
  }
  Refresh(0);
  if (autoSize) Resize();
}

void Info::Init(WeaponManager::Modules m, WeaponManager::Weapons evo, bool evolveable) {
  type = Types::Module;
  module = m;
  if (const WeaponManager* roster = WeaponManager::scr) {
    upgradeIcon = roster->GetSprite(m);
    evoIcon = roster->GetSprite(evo, false);
  }
  makeEvolveable = evolveable;
  Refresh(0);
  if (autoSize) Resize();
}

void Info::Refresh(int lvl) {
  level = lvl;
  infoLvl = lvl + (open ? 1 : 0);
  currentInfo = infoLvl >= 0 && infoLvl < static_cast<int>(infos.size()) ? &infos[static_cast<std::size_t>(infoLvl)]
                                                                          : &evolveInfo;
}

const char* Info::UpgradeName() const {
  if (type == Types::Module) return WeaponManager::ModuleName(module);
  return WeaponKinds::InRange(weapon) ? WeaponKinds::Of(weapon).reportName : "";
}

int Info::ManagerLevel() const {
  WeaponManager* roster = WeaponManager::scr;
  if (!roster) return -1;
  if (type == Types::Module) {
    const Module* m = roster->ModuleOf(module);
    return m ? m->level : -1;
  }
  const Manager* m = roster->ManagerOf(weapon);
  return m ? m->level : -1;
}

// One LevelUp covers all three: a manager that is off buys, one at its top
// level evolves (when it may), any other levels up.
void Info::Upgrade() {
  WeaponManager* roster = WeaponManager::scr;
  if (!roster || UpgradeName()[0] == '\0') return;
  if (type == Types::Module) {
    if (Module* m = roster->ModuleOf(module)) m->LevelUp();
  } else if (Manager* m = roster->ManagerOf(weapon)) {
    m->LevelUp();
  }
  // The "upgrade" analytics event: the fixed name and the level after the
  // upgrade (5 after an evolution; the event sends it 1-based).
  if (GameManager::instance) GameManager::instance->EventUpgrade(UpgradeName(), ManagerLevel());
}

platform::Vector2 Info::Fit(platform::Vector2 bounds, float target) {
  q = bounds.y * 100.0f / target;
  s = {bounds.x * 100.0f / q, bounds.y * 100.0f / q};
  return s;
}

// The slot size comes from the normal icon too, also for an evolved weapon.
void Info::Resize() {
  const platform::Vector2 icon = platform::SpriteLibrary::Bounds(upgradeIcon);
  if (icon.y > 0.0f && maxUpgradeIconSize > 0.0f) upgradeIconSize = Fit(icon, maxUpgradeIconSize);
  if (icon.y > 0.0f && maxSlotIconSize > 0.0f) slotIconSize = Fit(icon, maxSlotIconSize);
  const platform::Vector2 evo = platform::SpriteLibrary::Bounds(evoIcon);
  if (!evoIcon.empty() && evo.y > 0.0f && maxEvoIconSize > 0.0f) evoIconSize = Fit(evo, maxEvoIconSize);
}

}  // namespace swarmfall
