#pragma once
// One meteor: put on the spot where its target stood, it falls for 0.5 s of
// running game from 10 units up while its shadow on the ground grows, strikes
// everything within `hitRange`, and leaves a burning patch that hurts
// everything within `areaHitRange` each `areaCooldown` until `lifeTime` has
// passed since the impact; then it goes home. The spot does not follow the
// target. Falling and burning stand still while paused and go on after the
// player's death. The impact plays the effect of the manager's level index
// (the sixth once evolved).
#include <vector>

#include "platform/routine/routine.h"
#include "encounters/target_array.h"
#include "weapons/weapon.h"
#include "weapons/meteor_manager.h"

namespace platform {
class Visual;
}

namespace swarmfall {

class Burst;

class Meteor : public Weapon {
 public:
  platform::GameObject* exploded = nullptr;  ///< the burning patch, shown from the impact until home
  std::vector<Burst*> particles;             ///< impact effects, one per level index 0..5
  const MeteorStats* stats = nullptr;        ///< the manager's statistics in force
  bool placed = false;                       ///< landed; the patch burns
  float waitTime = 0.0f;                     ///< s the fall lasts
  float elapsedTime = 0.0f;                  ///< s of fall so far
  float t1 = 0.0f;                           ///< s since the last burn tick (or the impact)
  float t2 = 0.0f;                           ///< s since the impact
  TargetArray nearDamagables;                ///< caught by the last impact or tick
  platform::Visual* shadow = nullptr;        ///< the falling meteor's shadow on the spot
  platform::Visual* patch = nullptr;         ///< the look of `exploded`

  static constexpr float kFallHeight = 10.0f;  ///< world units above the spot
  static constexpr float kFallTime = 0.5f;     ///< s

  using Weapon::Deactivate;
  using Weapon::Work;
  void Init() override;
  void Work(const MeteorStats& _stats, Damageable* target) override;
  void Deactivate();  ///< home at once
  void Evolve() override { ShowEvolvedBody(); }
  void Update() override;

  Weapon* Copy(platform::World& world, platform::Transform* parent) const override { return Build(world, parent, *look); }
  static Meteor* Build(platform::World& world, platform::Transform* parent, const WeaponLook& look);

 private:
  platform::Routine FallRoutine();
  void Impact();
  void ShowShadow(float fallen);  ///< fallen: 0 at the start of the fall, 1 on landing
};

}  // namespace swarmfall
