/*
 * Lists the targets seen entering and reads or clears one bool of each through the member pointer
 * given at construction.
 */
#include "weapons/area_occupants.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

using namespace platform;

namespace swarmfall {

void AreaOccupants::Enter(Collider& other) {
  if (!other.CompareTag("Damageable")) return;
  if (auto* d = other.gameObject()->GetComponent<Damageable>()) inside_.push_back(d);
}

void AreaOccupants::Prune() {
  const Flag flag = flag_;
  // Both entries of a target listed twice go together, since they read the same flag.
  inside_.erase(std::remove_if(inside_.begin(), inside_.end(), [flag](Damageable* d) { return !(d->*flag); }),
                inside_.end());
}

void AreaOccupants::ReleaseAll() {
  for (Damageable* d : inside_) d->*flag_ = false;
  inside_.clear();
}

}  // namespace swarmfall
