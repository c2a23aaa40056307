#pragma once
// The Duration module. The drill's lifetime l becomes l + l x p / 100 (no other weapon reads it),
// applied by the drill manager's RefreshStats.
#include "weapons/module.h"

namespace swarmfall {

class DurationManager : public Module {
 public:
  void Init() override;
};

}  // namespace swarmfall
