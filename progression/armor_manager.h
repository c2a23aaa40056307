#pragma once
// The Armor module. Each hit on the player loses trunc(damage x p / 100) points; the player reads
// `currentStat` at every hit.
#include "weapons/module.h"

namespace swarmfall {

class ArmorManager : public Module {
 public:
  void Init() override;
};

}  // namespace swarmfall
