#pragma once
// The two rows of equipment slots in the HUD, weapons and modules. A slot
// starts locked (lock shown, icon hidden); buying an item fills the next free
// slot of its row with the item's icon, and evolving a weapon swaps the icon
// in that weapon's slot for the evolved one. An item's slot is its position
// in the roster's owned list of its kind when it was bought, and never
// changes; the level-up offers never let the player own more items than a
// row has slots (a SetSlot past the row's end shows nothing).
#include <vector>

#include "platform/scene/component.h"
#include "weapons/equipment_slots.h"

namespace platform {
class Image;
}

namespace swarmfall {

class Info;

class SlotManager : public platform::Component, public EquipmentSlots {
 public:
  struct Slot {
    platform::Image* icon = nullptr;     ///< the item's icon; hidden while empty
    platform::Image* lockImg = nullptr;  ///< the lock shown while empty
  };

  static inline SlotManager* scr = nullptr;  ///< the scene's slots; set in the constructor

  std::vector<Slot> weaponSlots;  ///< left to right
  std::vector<Slot> moduleSlots;
  Slot s;             ///< the slot written last
  int slotIndex = 0;  ///< the index written last

  SlotManager();
  void SetSlot(Info& info) override;  ///< the item's slot shows its icon (see EquipmentSlots)

  void OnDestroy() override;
};

}  // namespace swarmfall
