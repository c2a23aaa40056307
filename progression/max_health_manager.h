#pragma once
// The MaxHealth module: base health = refValue + trunc(refValue x p / 100),
// where refValue is the player's base health when the module was bought
// (10 % on 105 gives 115). Current health is never raised. The purchase
// writes the base health directly; a level-up goes through the player's
// IncreaseBaseHealth, which also refreshes both health bars.
#include "weapons/module.h"

namespace swarmfall {

class MaxHealthManager : public Module {
 public:
  int refValue = 0;  ///< the player's base health at purchase

  void Init() override;

 protected:
  void TakeReference() override;
  void Apply(bool atPurchase) override;
};

}  // namespace swarmfall
