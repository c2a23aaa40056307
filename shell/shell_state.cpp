/*
 * Assigns over the one static object instead of replacing it, so references bound to its fields
 * stay valid.
 */
#include "shell/shell_state.h"

#include "platform/analytics/analytics.h"

namespace swarmfall {

ShellState& ShellState::current() {
  static ShellState state;
  return state;
}

void ShellState::Reset() {
  current() = ShellState{};
  PlayerSettings::Apply();
  platform::Analytics::Reset();
}

}  // namespace swarmfall
