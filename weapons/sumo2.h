#pragma once
// One Sumo2 body: thrown along its Euler angles, it hops in a third of a
// second on a quadratic arc (2.5 units high at the middle) to the point 5
// units ahead, then slides on at 6 units/s for `lifeTime`, shrinks away in
// a quarter second and is home 1 s after the slide ended. Its collider is
// tagged "Sumo2", so each target it enters takes the manager's damage once
// through the target's own routing. Paused, it stands; after the player's
// death it keeps going.
#include "platform/math/vector3.h"
#include "weapons/weapon.h"
#include "weapons/sumo2_manager.h"

namespace swarmfall {

class AnimationPopdown;

class Sumo2 : public Weapon {
 public:
  AnimationPopdown* popdown = nullptr;  ///< the shrink-away
  const Sumo2Stats* stats = nullptr;    ///< the manager's statistics in force
  platform::Vector3 startPos{}, midPos{}, targetPos{};  ///< the hop's start, control point and end
  bool isThrowed = false;               ///< moving
  float t1 = 0.0f;                      ///< hop progress, 0..1 (and a little past at the end)
  float t2 = 0.0f;                      ///< s slid so far

  static constexpr float kHopLength = 5.0f;   ///< world units from the start to the landing
  static constexpr float kHopHeight = 5.0f;   ///< rise of the arc's control point (the arc peaks at half)
  static constexpr float kHopRate = 3.0f;     ///< hop progress per second
  static constexpr float kHopTime = 1.0f / kHopRate;
  static constexpr float kSlideSpeed = 6.0f;  ///< world units per second
  static constexpr float kShrinkDelay = 1.0f; ///< s from the end of the slide to home

  using Weapon::Work;
  void Init() override;
  void Work(const Sumo2Stats& _stats, platform::Vector3 _dir) override;
  void Deactivate(float delay) override;
  void DeactivateInvoke();
  void Evolve() override { ShowEvolvedBody(); }
  void Update() override;

  Weapon* Copy(platform::World& world, platform::Transform* parent) const override { return Build(world, parent, *look); }
  static Sumo2* Build(platform::World& world, platform::Transform* parent, const WeaponLook& look);
};

}  // namespace swarmfall
