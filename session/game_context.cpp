/*
 * Keeps the shared state in function-local statics, built on first use, so other static
 * initialisers may safely refer to it.
 */
#include "session/game_context.h"

namespace swarmfall {

GameContext& GameContext::current() {
  static GameContext context;
  return context;
}

GameFlow& GameContext::flow() {
  static GameFlow flow;
  return flow;
}

// Assigns into the existing object, so references bound to its fields stay valid.
void GameContext::Reset() { current() = GameContext{}; }

void GameContext::EndGame(bool win, float delay, bool forceEnd, bool openPanel) {
  if (flow().endGame) flow().endGame(win, delay, forceEnd, openPanel);
}

bool GameContext::Save() { return flow().save && flow().save(); }

void GameContext::RaiseLevelForWin() {
  GameContext& c = current();
  if (c.winWritten) return;
  c.winWritten = true;
  c.saveData.level += 1;
}

}  // namespace swarmfall
