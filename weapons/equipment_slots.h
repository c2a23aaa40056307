#pragma once
// The HUD's rows of equipment slots as the items that fill them see them: a
// weapon or module just bought takes the next free slot of its row, and an
// evolved weapon shows its evolved icon in its slot. The slots (SlotManager)
// answer it; the weapons and the modules' base only tell them.
namespace swarmfall {

class Info;

class EquipmentSlots {
 public:
  static inline EquipmentSlots* scr = nullptr;  ///< the scene's slots; set in their constructor, cleared when they go

  // Called by every weapon and module Buy (after the record joined its owned
  // list, before it opens) and by a weapon's Evolve (after `evolved` is set).
  virtual void SetSlot(Info& info) = 0;

 protected:
  ~EquipmentSlots() = default;
};

}  // namespace swarmfall
