#pragma once
// The base of the weapons that are one area around the player whose targets
// tick by themselves: the force field and the flame. The area's trigger
// sphere carries the weapon's tag; each target's Damageable keeps its own
// "inside" flag from the area's enter and exit contacts and counts its own
// ticks.
//
// A volume that is switched off with targets inside sends them no exit, so
// they would go on taking ticks from an area that is gone. The area
// therefore remembers the targets it saw entering and, when it goes away,
// tells each of them it is outside:
//   OnTriggerEnter  remembers a "Damageable"
//   Update          drops those whose flag says they left or died
//                   (Damageable::Die clears the flags)
//   OnDisable       clears every remembered flag
// The list is reserved up front and only cleared, so play does not allocate.
#include <cstddef>
#include <vector>

#include "encounters/damageable.h"
#include "weapons/weapon.h"

namespace platform {
class SphereCollider;
}

namespace swarmfall {

class AreaWeapon : public Weapon {
 public:
  using Flag = bool Damageable::*;

  platform::SphereCollider* col = nullptr;  ///< the area's volume

  void Deactivate(float delay) override;  ///< hides the object at once; nothing in the game calls it
  void Evolve() override { ShowEvolvedBody(); }  ///< `normal` off, `evolved` on
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnDisable() override;

  std::size_t occupants() const { return inside_.size(); }

 protected:
  explicit AreaWeapon(Flag flag) : flag_(flag) {}
  void ReadyOccupants();  ///< reserves the list; called by Init

 private:
  Flag flag_;
  std::vector<Damageable*> inside_;
};

}  // namespace swarmfall
