#pragma once
// Loads the session's tuning from content and checks everything the session
// relies on, so bad data stops at start-up with one line naming the file, the
// field and what was expected, instead of a bad index or a division by zero
// later in a run.
//   "Session/GameManager": currentCurve, xPCurve1..3, damageableLayers, groundLayers
//   "Session/Player":      model, moveSpeed, baseCollectRange, magnitudeSpeed
//   "Session/Levels":      levelCount, tutorialLevels, loopStrength, openThis, openThisLevel
#include "platform/resources/resources.h"

namespace swarmfall {

class GameManager;
class Player;
class LevelSpawnManager;

struct SessionContent {
  static void LoadGameManager(const platform::ContentReader& in, GameManager& gm);
  static void LoadPlayer(const platform::ContentReader& in, Player& player);
  static void LoadLevels(const platform::ContentReader& in, LevelSpawnManager& levels);
  static constexpr int kMaxCurveLevel = 1000;             ///< the last key of an experience curve, player level
  static constexpr int kMaxFirstLevelExperience = 1000;   ///< starter gems laid on a fresh run
  static constexpr float kMaxCollectRange = 100.0f;       ///< world units; the screen is about 20 wide
  // Every whole level the player can reach asks for a positive amount of experience.
  static void CheckCurve(const platform::ContentReader& in, const char* key, const platform::Curve& curve);
};

}  // namespace swarmfall
