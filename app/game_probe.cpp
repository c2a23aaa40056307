#include "app/game_probe.h"

#include "platform/scene/world.h"

namespace swarmfall {

void GameProbe::AfterFrame(platform::World& world, RunReport& report) { levelEnded_ = false; }

bool GameProbe::PressFlowControl(platform::World& world, bool wantMore) { return false; }

void GameProbe::Finish(RunReport& report) {
  if (inLevel_) report.levels.push_back(current_);
  inLevel_ = false;
}

}  // namespace swarmfall
