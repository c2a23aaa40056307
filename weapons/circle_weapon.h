#pragma once
// One copy on the ring of a circle weapon. Placed at 360 / count × index
// degrees, `circle.gap` from the player, its `pivot` turned to face the
// player; its spin runs at `animSpeed` × (gap × rotationSpeed / 1000), so it
// spins faster the faster it travels along the orbit. Circle3's copies also
// tumble about their own right axis at 300 degrees per second. It hurts each
// target whose volume it enters (once per entry) and plays its hit effect.
// Not a Weapon: the circles keep their own copies, not the family pool.
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "weapons/circle_weapon_manager.h"
#include "weapons/weapon_manager.h"

namespace platform {
class Collider;
class GameObject;
class Transform;
class World;
}  // namespace platform

namespace swarmfall {

class Burst;
class Spinner;
struct WeaponLook;

class CircleWeapon : public platform::Component {
 public:
  platform::Transform* tr = nullptr;         ///< the copy's own transform
  platform::Transform* pivot = nullptr;      ///< the visible part, facing the player
  platform::GameObject* normal = nullptr;    ///< look before evolution
  platform::GameObject* evolved = nullptr;   ///< look after evolution
  std::vector<Spinner*> animators;           ///< the copy's spinning animations
  Burst* particle = nullptr;                 ///< hit effect; may be absent
  const CircleStats* stats = nullptr;        ///< the manager's statistics in force
  const WeaponManager::Circle* circle = nullptr;  ///< the manager's orbit
  WeaponManager::Weapons type = WeaponManager::Weapons::Circle1;
  float animSpeed = 1.0f;                    ///< base factor of the spin's speed
  int index = 0;                             ///< position on the ring
  bool setPref = false;                      ///< placed at least once

  static constexpr float kTumble = 300.0f;   ///< Circle3: degrees per second about its own right axis

  void Init(WeaponManager::Weapons t);
  void SetPrefs(const CircleStats& s, const WeaponManager::Circle& c, int i);
  void Pause(bool b);
  void Evolve();
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;

  // A hidden copy of circle weapon `type` under `parent` in `look`, its hits flashing `hitColor`.
  static CircleWeapon* Build(platform::World& world, platform::Transform* parent, WeaponManager::Weapons type,
                             const WeaponLook& look, platform::Color hitColor);
  CircleWeapon* Copy(platform::World& world, platform::Transform* parent) const {
    return Build(world, parent, type_, *look_, hitColor_);
  }

 private:
  WeaponManager::Weapons type_ = WeaponManager::Weapons::Circle1;
  const WeaponLook* look_ = nullptr;  ///< the manager's
  platform::Color hitColor_ = platform::Color::white();
  void SetSpinSpeed();
};

}  // namespace swarmfall
