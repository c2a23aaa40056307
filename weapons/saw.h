#pragma once
// One saw blade of the ring around the player. It faces the player, spins
// at `rotationSpeed` / 90 times its animation's own speed, and hurts each
// target whose volume it enters, once per entry, with the saw's damage in
// force at that moment. The blade handles its own contacts, so it carries no
// weapon tag (a "Saw" tag would be routed by the target a second time).
#include <vector>

#include "weapons/weapon.h"
#include "weapons/saw_manager.h"

namespace swarmfall {

class Spinner;

class Saw : public Weapon {
 public:
  std::vector<Spinner*> animators;  ///< the blade's spinning animations

  static constexpr float kAnimationTurn = 90.0f;  ///< ring speed at which the blade spins at its own pace

  void Init() override;
  void SetSaw(const SawStats& stats);
  void Pause(bool b);  ///< true stops the spin, false runs it again
  void Evolve() override { ShowEvolvedBody(); }
  void OnTriggerEnter(platform::Collider& other) override;

  Weapon* Copy(platform::World& world, platform::Transform* parent) const override { return Build(world, parent, *look); }
  static Saw* Build(platform::World& world, platform::Transform* parent, const WeaponLook& look);
};

}  // namespace swarmfall
