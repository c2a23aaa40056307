#pragma once
// The Range module. Weapon objects are scaled by 1 + p / 100, applied by the weapon managers'
// RefreshStats.
#include "weapons/module.h"

namespace swarmfall {

class RangeManager : public Module {
 public:
  void Init() override;
};

}  // namespace swarmfall
