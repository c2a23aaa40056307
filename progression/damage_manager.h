#pragma once
// The Damage module. Each hit on an enemy or boss gains trunc(damage x p / 100) points; the damage
// routing reads `currentStat` through the bonus the builder binds.
#include "weapons/module.h"

namespace swarmfall {

class DamageManager : public Module {
 public:
  void Init() override;
};

}  // namespace swarmfall
