#pragma once
// The roaming flame: a trigger sphere tagged "Flamethrower" that heads for
// the player's position plus its current wander point at 5 units/s, never
// overshooting, turning smoothly to face where it goes, and moves on to the
// next point once closer than 0.1. The point moves with the player, so a
// flame the player outruns lags behind and catches up. It roams in the world
// (not under the player's anchor) from its first showing, keeps roaming after
// the player's death and stands still while paused. Its look is a cone of
// fire over a burning disc, both scaled with the radius. Should it ever be
// switched off with targets inside (no exit contacts then), it tells them
// they are outside.
#include <vector>

#include "platform/math/vector3.h"
#include "weapons/area_weapon.h"

namespace swarmfall {

class Flamethrower : public AreaWeapon {
 public:
  platform::Transform* canvas = nullptr;        ///< the flame's look, scaled with the radius
  std::vector<platform::Vector3> wanderPoints;  ///< offsets from the player, visited in turn
  platform::Vector3 currentTarget{};            ///< the world point the flame heads for
  int wanderIndex = 0;                          ///< the wander point in use

  static constexpr float kSpeed = 5.0f;       ///< world units per second
  static constexpr float kTurnRate = 5.0f;    ///< share of the turn per second (clamped to all of it)
  static constexpr float kArrived = 0.1f;     ///< world units: close enough to take the next point

  Flamethrower() : AreaWeapon(&Damageable::insideFlamethrower) {}
  void Init() override;
  void Activate() override;  ///< sized by the statistics in force, shown
  void Update() override;

  Weapon* Copy(platform::World& world, platform::Transform* parent) const override { return Build(world, parent, *look); }
  static Flamethrower* Build(platform::World& world, platform::Transform* parent, const WeaponLook& look);

 private:
  bool roaming_ = false;  ///< moved out into the world
};

}  // namespace swarmfall
