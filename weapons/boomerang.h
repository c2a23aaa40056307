#pragma once
// One boomerang: out 6 units in 0.5 s, a hover of the manager's
// `waitTimeBeforeReturn` at its farthest point, then back in 0.5 s to
// wherever the player is now, spinning 720 degrees a second all the way. It
// hurts every target it passes through, out and back (the routing applies
// the damage by its tag "Boomerang"), and is never used up.
//
// Its flight clock `timer`: 0 .. 0.5 out; held just under 0.5 while it
// hovers (each frame's time is taken back); 0.5 .. 1 back; home at 1.
#include "platform/math/vector3.h"
#include "weapons/weapon.h"
#include "weapons/boomerang_manager.h"

namespace swarmfall {

class Boomerang : public Weapon {
 public:
  const BoomerangStats* stats = nullptr;  ///< the manager's statistics in force
  bool isThrowed = false;
  float timer = 0.0f;             ///< flight clock, s (see above)
  platform::Vector3 startPoint{};   ///< world position at the throw
  platform::Vector3 targetPoint{};  ///< the farthest point, 6 units ahead
  float waitTime = 0.0f;          ///< s hovered so far

  static constexpr float kReach = 6.0f;         ///< world units
  static constexpr float kSpin = 720.0f;        ///< degrees per second

  using Weapon::Work;
  void Init() override;
  void Work(platform::Vector3 _dir, const BoomerangStats& _stats) override;
  void Deactivate(float delay) override;  ///< home at once; the delay is not used
  void Evolve() override { ShowEvolvedBody(); }
  void Update() override;

  Weapon* Copy(platform::World& world, platform::Transform* parent) const override { return Build(world, parent, *look); }
  static Boomerang* Build(platform::World& world, platform::Transform* parent, const WeaponLook& look);
};

}  // namespace swarmfall
