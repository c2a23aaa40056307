#include "shell/shell_state.h"

#include "platform/analytics/analytics.h"
#include "shell/sa.h"

namespace swarmfall {

ShellState::ShellState() {
  GameFlow& flow = GameContext::flow();
  flow.endGame = &SA::EndGame;
  flow.save = &SA::Save;
}

ShellState& ShellState::current() {
  static ShellState state;
  return state;
}

void ShellState::Reset() {
  current() = ShellState{};
  GameContext::Reset();
  PlayerSettings::Apply();
  platform::Analytics::Reset();
}

}  // namespace swarmfall
