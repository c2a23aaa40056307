/*
 * Handles buying, levelling and saving for a passive module, while the derived class supplies the
 * effect through TakeReference and Apply. LevelUp is the entry for both cases, as a module whose
 * object is off is bought instead. The percentage is always set before Apply runs, so the effect
 * can read currentStat.
 */
#include "weapons/module.h"

#include "platform/scene/game_object.h"
#include "weapons/equipment_slots.h"
#include "weapons/info.h"
#include "session/save_data.h"
#include "session/game_context.h"

namespace swarmfall {

void Module::InitAs(WeaponManager::Modules module) {
  if (info) info->Init(module, evolves, makeEvolveable);
  // The order in which modules are initialised decides their save indices.
  if (WeaponManager* roster = WeaponManager::scr) index = roster->index++;
}

int Module::StatOf(int lvl) const {
  // A level outside the table counts as 0%.
  return lvl >= 0 && lvl < static_cast<int>(levelStats.size()) ? levelStats[static_cast<std::size_t>(lvl)] : 0;
}

void Module::Buy() {
  bought = true;
  WeaponManager* roster = WeaponManager::scr;
  if (roster) roster->modules.push_back(this);
  TakeReference();
  if (info && roster) roster->ownedModuleList.push_back(info);
  if (info && EquipmentSlots::scr) EquipmentSlots::scr->SetSlot(*info);
  currentStat = StatOf(level);
  Apply(true);
  if (info) {
    info->open = true;
    info->Refresh(level);
  }
  if (makeEvolveable && roster) roster->MakeEvolveable(evolves);
  gameObject()->SetActive(true);
}

void Module::LevelUp() {
  if (!gameObject()->activeSelf()) {
    Buy();
    return;
  }
  if (max) return;
  ++level;
  if (info) info->Refresh(level);
  currentStat = StatOf(level);
  Apply(false);
  // Going from 3 to 4 reaches the top, and later calls stop at the max test above.
  if (level == kLevels - 1) {
    max = true;
    if (info) info->max = true;
  }
}

void Module::Save() const {
  if (bought) GameContext::current().saveData.moduleDatas.Add({index, level});
}

}  // namespace swarmfall
