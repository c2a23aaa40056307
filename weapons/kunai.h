#pragma once
// One thrown kunai: flies straight along its forward at 15 units/s for 3 s
// and passes through everything, hurting each target it enters (its tag
// "Kunai" is routed by the targets' Damageable, so one contact is one hit).
// It flies on while the player is dead and stands still while paused.
#include "weapons/weapon.h"
#include "weapons/kunai_manager.h"

namespace swarmfall {

class Kunai : public Weapon {
 public:
  const KunaiStats* stats = nullptr;  ///< the manager's statistics in force
  bool fly = false;                   ///< in flight
  float t = 0.0f;                     ///< s since the throw

  static constexpr float kSpeed = 15.0f;       ///< world units per second
  static constexpr float kFlightTime = 3.0f;   ///< s

  using Weapon::Work;
  void Init() override;
  void Work(const KunaiStats& _stats, platform::Vector3 _dir) override;
  void Deactivate(float delay) override;
  void DeactivateInvoke();
  void Evolve() override { ShowEvolvedBody(); }
  void Update() override;

  Weapon* Copy(platform::World& world, platform::Transform* parent) const override { return Build(world, parent, *look); }
  static Kunai* Build(platform::World& world, platform::Transform* parent, const WeaponLook& look);
};

}  // namespace swarmfall
