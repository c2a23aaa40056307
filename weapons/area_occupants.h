#pragma once
// Who stands inside an area weapon's volume (the force field, the flame).
//
// The targets keep their own "inside" flag from the area's enter and exit
// contacts. But a volume that is switched off with targets inside sends
// them no exit, so they would go on taking ticks from an area that is gone.
// The area therefore keeps the targets it saw entering and, when it goes
// away, tells each of them it is outside.
//   Enter     (the area's own OnTriggerEnter) remembers a "Damageable"
//   Prune     (once a frame) drops the targets whose flag says they left
//             or died (Damageable::Die clears the flags)
//   ReleaseAll(the area's OnDisable) clears every remembered flag
// The list is reserved up front and only cleared, so play does not allocate.
#include <cstddef>
#include <vector>

#include "encounters/damageable.h"

namespace platform {
class Collider;
}

namespace swarmfall {

class AreaOccupants {
 public:
  using Flag = bool Damageable::*;

  explicit AreaOccupants(Flag flag) : flag_(flag) {}
  void Reserve(std::size_t n) { inside_.reserve(n); }

  void Enter(platform::Collider& other);
  void Prune();
  void ReleaseAll();
  std::size_t size() const { return inside_.size(); }

 private:
  Flag flag_;
  std::vector<Damageable*> inside_;
};

}  // namespace swarmfall
