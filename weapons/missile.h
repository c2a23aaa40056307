#pragma once
// One homing missile. It rises in an arc and comes down on its target: a
// quadratic curve from the launch point through a point 3 units above the
// middle of the route to 0.5 units below the target, re-aimed every frame at
// where the target is now. Its travel time is fixed at launch by the
// distance (8 units of the straight line per second). It hurts the first
// target it touches (the routing sends it back after 2 s), or ends its curve
// untouched; either way it drops to the ground, rolls over and is home 2 s
// later. Its volume stays live while it drops.
#include "platform/math/vector3.h"
#include "weapons/weapon.h"
#include "weapons/missile_manager.h"

namespace swarmfall {

class BlastEffect;

class Missile : public Weapon {
 public:
  Damageable* target = nullptr;
  platform::Vector3 startPos{};   ///< world position at launch
  platform::Vector3 midPos{};     ///< control point of the curve
  platform::Vector3 targetPos{};  ///< end point of the curve
  float dist = 0.0f;              ///< straight-line distance to the target at launch
  bool isThrowed = false;         ///< launched (until home again)
  float t = 0.0f;                 ///< progress along the curve, 0..1
  bool deactivateStarted = false; ///< the flight has ended; home is pending
  platform::Vector3 trZero{};     ///< the ground point under the missile while it drops
  BlastEffect* blast = nullptr;   ///< the puff where the flight ends

  static constexpr float kRate = 8.0f;        ///< world units of the launch distance per second
  static constexpr float kLaunchArc = 4.0f;   ///< control point height above the midpoint at launch
  static constexpr float kFlightArc = 3.0f;   ///< ... during the flight
  static constexpr float kBelowTarget = 0.5f;
  static constexpr float kDropRate = 5.0f;    ///< share of the height lost per second while dropping
  static constexpr float kRollSpeed = 540.0f; ///< degrees per second of the roll while dropping

  using Weapon::Work;
  void Init() override;
  void Work(const MissileStats& _stats, Damageable* _target) override;
  void Deactivate(float delay) override;  ///< once; later calls wait for the return home
  void DeactivateInvoke();
  void Evolve() override { ShowEvolvedBody(); }
  void Update() override;

  // The routing's reaction when a missile strikes a target.
  static void Struck(platform::GameObject& missile, float delay);

  Weapon* Copy(platform::World& world, platform::Transform* parent) const override { return Build(world, parent, *look); }
  static Missile* Build(platform::World& world, platform::Transform* parent, const WeaponLook& look);

 private:
  void Fly(float dt);
  void Drop(float dt);
};

}  // namespace swarmfall
