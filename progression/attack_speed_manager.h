#pragma once
// The AttackSpeed module. Every weapon cooldown c becomes c x (1 - p / 100), applied by the weapon
// managers' RefreshStats.
#include "weapons/module.h"

namespace swarmfall {

class AttackSpeedManager : public Module {
 public:
  void Init() override;
};

}  // namespace swarmfall
