/*
 * Lets tests fire the reward callback held by GameManager and read GameManager and Player state
 * that the tests check, without widening either class's own interface.
 */
#pragma once
// Reaches the session's private state that the tests check.
#include "session/game_manager.h"
#include "session/player.h"

namespace swarmfall {

struct GameManagerProbe {
  // With no callback set this does nothing and reports nothing, so check HasReward where the
  // reward must run.
  static void Reward(GameManager& gm) {
    if (gm.onReward) gm.onReward();
  }
  static bool HasReward(const GameManager& gm) { return static_cast<bool>(gm.onReward); }
  static bool collecting(const GameManager& gm) { return gm.isCollecting; }
};

struct PlayerProbe {
  static float slowRate(const Player& p) { return p.slowRate; }
  static float neededXp(const Player& p) { return p.neededXp; }
  static platform::Vector3 moveDirection(const Player& p) { return p.moveDirection; }
  static float currentSpeed(const Player& p) { return p.currentSpeed; }
  static int touchingWalls(const Player& p) { return p.touchingWallCount; }
};

}  // namespace swarmfall
