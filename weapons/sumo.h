#pragma once
// The force field object: a trigger sphere tagged "Sumo" centred on the
// player, with a translucent bubble and a ring on the ground. Its world
// radius is `baseRadius` × the row's `radius` × the range scale; the bubble
// grows with it. It hurts nothing by itself: each target inside ticks
// through its own Damageable. Should the field ever be switched off with
// targets inside (no exit contacts then), it tells them they are outside.
#include "weapons/area_occupants.h"
#include "weapons/weapon.h"

namespace platform {
class SphereCollider;
}

namespace swarmfall {

class Sumo : public Weapon {
 public:
  platform::SphereCollider* col = nullptr;  ///< the field's volume, tagged "Sumo"
  float baseRadius = 1.0f;                  ///< radius of `col` as built, read once by Init

  void Init() override;
  void Activate() override;  ///< sized by the manager's row `level`, shown
  void Deactivate(float delay) override;
  void Evolve() override {}  ///< the field has no evolved look
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnDisable() override;

  std::size_t occupants() const { return inside_.size(); }

  Weapon* Copy(platform::World& world, platform::Transform* parent) const override { return Build(world, parent); }
  static Sumo* Build(platform::World& world, platform::Transform* parent);

 private:
  AreaOccupants inside_{&Damageable::insideSumo};
};

}  // namespace swarmfall
