#pragma once
// The health pickup: on arrival the player heals half of its base health
// (capped at the base). Shown as one of three meats, drawn afresh per drop.
#include <vector>

#include "encounters/collectable.h"

namespace swarmfall {

class CollectableHealth : public Collectable {
 public:
  std::vector<platform::GameObject*> meats;  ///< at least three alternative looks

 private:
  int rand = 0;  ///< index of the shown look

 public:
  static constexpr int kHealPercent = 50;

  void Init();
  void Drop(bool randPos, bool useRay);


  static CollectableHealth* Build(platform::World& world, platform::Transform* parent, const CollectableHealth* templ);
  static constexpr float kRadius = 0.9f;
  float radius = kRadius;  ///< units, the trigger's radius

  int shownMeat() const { return rand; }

 protected:
  void Arrive() override;
};

}  // namespace swarmfall
