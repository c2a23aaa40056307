/*
 * Shows an item's icon in the HUD row of its kind, where the position held in the item's own
 * record picks the slot, so a repeat call redraws the same one.
 */
#include "progression/slot_manager.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "weapons/info.h"
#include "weapons/weapon_manager.h"

using namespace platform;

namespace swarmfall {

SlotManager::SlotManager() {
  scr = this;
  EquipmentSlots::scr = this;
}

void SlotManager::OnDestroy() {
  // Clears the pointer only while it still names this object, so a later instance's registration
  // survives.
  if (scr == this) scr = nullptr;
  if (EquipmentSlots::scr == this) EquipmentSlots::scr = nullptr;
}

void SlotManager::SetSlot(Info& info) {
  const bool isModule = info.type == Info::Types::Module;
  // A record placed before keeps its slot; a new one has just joined its owned list.
  if (!info.open) {
    const WeaponManager* roster = WeaponManager::scr;
    if (!roster) return;
    // The item must already be in the owned list: as the third weapon it gets 3 - 1 = 2, while an
    // empty list gives -1, which the range check below rejects.
    info.slotIndex = static_cast<int>((isModule ? roster->ownedModuleList : roster->ownedWeaponList).size()) - 1;
  }
  slotIndex = info.slotIndex;
  const std::vector<Slot>& row = isModule ? moduleSlots : weaponSlots;
  if (slotIndex < 0 || slotIndex >= static_cast<int>(row.size())) return;
  s = row[static_cast<std::size_t>(slotIndex)];
  if (s.icon) {
    s.icon->sprite = info.evolved ? info.evolutionIcon : info.upgradeIcon;
    if (auto* rect = s.icon->gameObject()->GetComponent<UIRect>()) rect->sizeDelta = info.slotIconSize;
    s.icon->gameObject()->SetActive(true);
  }
  if (s.lockImg) s.lockImg->gameObject()->SetActive(false);
}

}  // namespace swarmfall
