#pragma once
// The force field object: a trigger sphere tagged "Sumo" centred on the
// player, with a translucent bubble and a ring on the ground. Its world
// radius is `baseRadius` × the row's `radius` × the range scale; the bubble
// grows with it. It hurts nothing by itself: each target inside ticks
// through its own Damageable. Should the field ever be switched off with
// targets inside (no exit contacts then), it tells them they are outside.
#include "weapons/area_weapon.h"

namespace swarmfall {

class Sumo : public AreaWeapon {
 public:
  float baseRadius = 1.0f;  ///< radius of `col` as built, read once by Init

  Sumo() : AreaWeapon(&Damageable::insideSumo) {}
  void Init() override;
  void Activate() override;  ///< sized by the manager's row `level`, shown

  Weapon* Copy(platform::World& world, platform::Transform* parent) const override { return Build(world, parent, *look); }
  static Sumo* Build(platform::World& world, platform::Transform* parent, const WeaponLook& look);
};

}  // namespace swarmfall
