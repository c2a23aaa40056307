/*
 * Tracks targets through contacts, a per-frame sweep and the disabling of the object, with the
 * bool that flag_ points to as the one sign of who is still inside.
 */
#include "weapons/area_weapon.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

using namespace platform;

namespace swarmfall {

namespace {
constexpr std::size_t kOccupantsReserve = 512;  ///< targets inside at once before the list grows
}

void AreaWeapon::ReadyOccupants() { inside_.reserve(kOccupantsReserve); }

void AreaWeapon::Deactivate(float) { gameObject()->SetActive(false); }

void AreaWeapon::Update() {
  const Flag flag = flag_;
  inside_.erase(std::remove_if(inside_.begin(), inside_.end(), [flag](Damageable* d) { return !(d->*flag); }),
                inside_.end());
}

void AreaWeapon::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Damageable")) return;
  // The target's own contact must set the flag before the next Update, or the sweep drops this
  // entry again.
  if (auto* d = other.gameObject()->GetComponent<Damageable>()) inside_.push_back(d);
}

void AreaWeapon::OnDisable() {
  for (Damageable* d : inside_) d->*flag_ = false;
  inside_.clear();
}

}  // namespace swarmfall
