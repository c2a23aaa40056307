#pragma once
// What the session asks of the player's weapons and modules: the weapon
// roster (WeaponManager) answers it. The session sits below the roster in
// the folder order, so it reaches the roster only through this view: the
// start-up's init, the start weapon of a fresh run, the weapons put away at
// the end and back out at a revive, the run's items into and out of the
// save record, the owned names the analytics send, and the two module
// percentages the player reads.
#include <string>
#include <vector>

namespace swarmfall {

struct EquipmentList;

class Loadout {
 public:
  static inline Loadout* scr = nullptr;  ///< the scene's roster; set in its constructor, cleared when it goes

  virtual void Init() = 0;      ///< once, in the start routine: every weapon and module manager
  virtual void Activate() = 0;  ///< a fresh run's start weapon, bought and made the main weapon
  virtual bool OwnsNothing() const = 0;  ///< no weapon bought yet (a restored run owns its weapons)
  virtual void Arm(bool on) = 0;         ///< the weapons work (on) or are put away (a win, a death)
  virtual void Save() = 0;               ///< the owned items' {index, level} into the save record
  virtual void Restore(const EquipmentList& weapons, const EquipmentList& modules) = 0;
  virtual std::vector<std::string> OwnedWeaponNames() const = 0;  ///< item names, in order of purchase
  virtual std::vector<std::string> OwnedModuleNames() const = 0;
  // Module percentages in force (0 while the module is not owned).
  virtual int ArmorPercent() const = 0;    ///< the damage the player takes is cut by it
  virtual int ExpGainPercent() const = 0;  ///< every gem's experience grows by it

 protected:
  ~Loadout() = default;
};

}  // namespace swarmfall
