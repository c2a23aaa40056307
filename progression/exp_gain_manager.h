#pragma once
// The ExpGain module. Each experience gain v becomes v + p x v / 100; the player reads `currentStat`
// at every gain.
#include "weapons/module.h"

namespace swarmfall {

class ExpGainManager : public Module {
 public:
  void Init() override;
};

}  // namespace swarmfall
