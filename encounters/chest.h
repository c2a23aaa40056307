#pragma once
// The chest a boss leaves when it dies. Collected like a pickup (its flight
// runs in the frame step), on arrival it pauses the run and opens the chest
// panel with `giftCount` gifts; the panel's tap resumes the run.
#include "encounters/collectable.h"

namespace swarmfall {

// What a chest opens: the reward screen, which draws its gifts from the
// level-up offers and so lives with them (progression/chest_panel.h).
class GiftPanel {
 public:
  static inline GiftPanel* scr = nullptr;  ///< the scene's reward screen; set by it, cleared when it goes
  virtual void Open(int giftCount) = 0;    ///< the run is paused; giftCount is 1..4

 protected:
  ~GiftPanel() = default;
};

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
