#pragma once
// The Speed module: move speed = refValue + refValue x p / 100, where
// refValue is the player's move speed when the module was bought, so the
// percentage never compounds (10 % on 5 gives 5.5; then 20 % gives 6).
#include "weapons/module.h"

namespace swarmfall {

class SpeedManager : public Module {
 public:
  float refValue = 0.0f;  ///< world units per second: the player's move speed at purchase

  void Init() override;

 protected:
  void TakeReference() override;
  void Apply(bool atPurchase) override;
};

}  // namespace swarmfall
