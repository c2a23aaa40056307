#pragma once
// One rocket: flies level and straight at 15 units/s. It explodes when it
// strikes a target (the targets' routing calls Explode where the target
// stands) or after 3 s, and the blast hurts everything within 2 units (a
// fixed radius: the range bonus grows the body, not the blast). The body
// vanishes at once and the rocket is home 1 s later.
#include <array>

#include "platform/math/color.h"
#include "encounters/target_array.h"
#include "weapons/weapon.h"
#include "weapons/rocket_manager.h"

namespace platform {
class Collider;
}

namespace swarmfall {

class BlastEffect;

class Rocket : public Weapon {
 public:
  // The blast's look at each level index 0..5.
  struct BlastLook {
    float radius;
    platform::Color color;
  };

  platform::Collider* col = nullptr;      ///< the rocket's trigger
  std::array<BlastLook, 6> particles{};   ///< blast looks by level index
  const RocketStats* stats = nullptr;     ///< the manager's statistics in force
  bool fly = false;
  float t = 0.0f;                         ///< s since launch
  TargetArray nearDamageables;            ///< caught by the last blast
  BlastEffect* blast = nullptr;

  static constexpr float kSpeed = 15.0f;          ///< world units per second
  static constexpr float kFlightTime = 3.0f;      ///< s
  static constexpr float kBlastRadius = 2.0f;     ///< world units
  static constexpr float kHomeDelay = 1.0f;       ///< s from the blast to the pool

  using Weapon::Work;
  void Init() override;
  void Work(const RocketStats& _stats, platform::Vector3 _dir) override;
  void Explode(platform::Vector3 pos);
  void Deactivate(float delay) override;
  void DeactivateInvoke();
  void Evolve() override { ShowEvolvedBody(); }
  void Update() override;

  // The routing's reaction when a rocket strikes a target.
  static void Struck(platform::GameObject& rocket, platform::Vector3 where);

  Weapon* Copy(platform::World& world, platform::Transform* parent) const override { return Build(world, parent, *look); }
  static Rocket* Build(platform::World& world, platform::Transform* parent, const WeaponLook& look);
};

}  // namespace swarmfall
