#pragma once
// The Magnet module: the player's pickup sphere grows to base collect range +
// base collect range x p / 100, at purchase and at every level-up.
#include "weapons/module.h"

namespace swarmfall {

class MagnetManager : public Module {
 public:
  void Init() override;

 protected:
  void Apply(bool atPurchase) override;
};

}  // namespace swarmfall
