#pragma once
// The chest a boss leaves when it dies. Collected like a pickup (its flight
// runs in the frame step), on arrival it pauses the run and opens the chest
// panel with `giftCount` gifts; the panel's tap resumes the run.
#include "encounters/collectable.h"

namespace swarmfall {

class Chest : public Collectable {
 public:
  int giftCount = 1;   ///< 1..4, drawn at Init
  bool opened = false; ///< its panel has been shown

  static constexpr float kRadius = 1.1f;
  float radius = kRadius;  ///< units, the trigger's radius

  void Init();
  void Drop(bool randPos, bool useRay);
  void GiveRandomGift();

  void Update() override;          ///< its flight runs in the frame step, without the spin
  void FixedUpdate() override { Component::FixedUpdate(); }  // (leaves the physics step)

  static Chest* Build(platform::World& world, platform::Transform* parent, const Chest* templ);

 protected:
  void Arrive() override;
};

}  // namespace swarmfall
