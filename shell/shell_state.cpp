/*
 * Connects the game below the shell to the shell's static functions through the GameContext's
 * flow, and holds the one ShellState, built on first use.
 */
#include "shell/shell_state.h"

#include "monetisation/ad_script.h"
#include "monetisation/event_script.h"
#include "platform/analytics/analytics.h"
#include "shell/sa.h"

namespace swarmfall {

ShellState::ShellState() {
  GameFlow& flow = GameContext::flow();
  flow.endGame = &SA::EndGame;
  flow.save = &SA::Save;
  flow.startReward = &AdScript::StartReward;
  flow.levelStart = &EventScript::LevelStart;
  flow.levelStartNumber = [](int level) { EventScript::LevelStart(EventScript::ProgressionName("levelStart_", level)); };
  flow.levelEnd = &EventScript::LevelEnd;
  flow.levelEndResult = &EventScript::LevelEnd;
  flow.customEvent = &EventScript::CustomEvent;
}

ShellState& ShellState::current() {
  static ShellState state;
  return state;
}

void ShellState::Reset() {
  // Assigns into the existing object instead of replacing it, so references bound to its fields,
  // such as SA::instance, stay valid.
  current() = ShellState{};
  GameContext::Reset();
  PlayerSettings::Apply();
  platform::Analytics::Reset();
}

}  // namespace swarmfall
