#pragma once
// One drill: bores along its heading at 20 units/s through everything (the
// routing applies the damage by its tag "Drill") and bounces off the edges of
// the screen, so it stays in view until its life runs out. The edges come
// from the main camera's projection of the drill into screen pixels; the
// camera looks down with screen x along world x and screen y along world z,
// so a side edge mirrors the heading's x and a top or bottom edge its z.
// After a bounce the edges are not looked at for 0.25 s; a drill past a
// corner bounces on both axes in the same check.
#include "platform/math/vector3.h"
#include "weapons/weapon.h"
#include "weapons/drill_manager.h"

namespace platform {
class Camera;
}

namespace swarmfall {

class Drill : public Weapon {
 public:
  const DrillStats* stats = nullptr;  ///< the manager's statistics in force (lifeTime read each frame)
  bool isThrowed = false;
  float timer = 0.0f;                 ///< s since launch
  platform::Camera* cam = nullptr;    ///< the main camera, taken by Init
  platform::Vector3 screenPos{};      ///< pixels at the last edge check
  platform::Vector3 reflect{};        ///< the last mirrored heading
  float reclectTimer = 0.0f;          ///< s since the last bounce (or the launch)

  static constexpr float kSpeed = 20.0f;         ///< world units per second
  static constexpr float kBounceRest = 0.25f;    ///< s without edge checks after a bounce
  static constexpr float kSpin = 900.0f;         ///< degrees per second of the bit about its heading

  using Weapon::Deactivate;
  using Weapon::Work;
  void Init() override;
  void Work(platform::Vector3 _dir, const DrillStats& _stats) override;
  void Deactivate();  ///< home at once
  void Evolve() override { ShowEvolvedBody(); }
  void Update() override;

  Weapon* Copy(platform::World& world, platform::Transform* parent) const override { return Build(world, parent, *look); }
  static Drill* Build(platform::World& world, platform::Transform* parent, const WeaponLook& look);

 private:
  void CheckEdges();
  void Bounce(bool across);  ///< across: mirror x (side edge); else mirror z
};

}  // namespace swarmfall
