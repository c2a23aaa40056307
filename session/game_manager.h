#pragma once
// The session controller of the game scene: the run's clock and kill count,
// the start-up sequence, the win, the loss with its one revive, the pause of
// every actor, the two cameras, and the scene-wide lists and parents that
// enemies, bosses, gems, arena walls, pickups and weapons share.
//
// Every per-frame gameplay behaviour asks UpdateCheck first:
//   state           | isGameStarted | pause | player dead | UpdateCheck(false) | UpdateCheck(true)
//   ready (menu)    | false         |  -    |  -          | false              | false
//   running         | true          | false | false       | true               | true
//   paused          | true          | true  |  -          | false              | false
//   revive offered  | true          | false | true        | false              | true
//   won (ending)    | true          | false | false       | true               | true   (levelEnded)
//   lost / ended    | false         |  -    |  -          | false              | false  (levelEnded)
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/curve/curve.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/point_grid.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "session/encounter_acts.h"
#include "session/game_context.h"

namespace platform {
class Transform;
class VirtualCamera;
}  // namespace platform

namespace swarmfall {

class Joystick;
class Enemy;
class Boss;
class Experience;
class Wall;
class Throwable;
class Chest;
class CollectableMagnet;
class CollectableHealth;
class CollectableBomb;
class Damageable;

class GameManager : public platform::Component {
 public:
  enum class Curves { Curve1 = 0, Curve2 = 1, Curve3 = 2 };
  enum class Cameras { Normal = 0, Boss = 1 };

  static inline GameManager* instance = nullptr;  ///< the scene's controller; set in the constructor

  Joystick* joystick = nullptr;        ///< on-screen joystick; hidden while paused, dead or ended
  std::uint32_t damageableMask = 0;    ///< physics layers of damageable targets (bit per layer)
  std::uint32_t groundMask = 0;        ///< ground layer (bit per layer)
  float gameTime = 0.0f;               ///< s of run time; restored from the save record
  int killCount = 0;                   ///< enemies and bosses the player killed in this scene; not saved
  int killedByBoss = 0;                ///< enemies a boss's landing wiped out: not the player's kills
  float playTime = 0.0f;               ///< s played in this scene, boss fights included; not saved
  Curves currentCurve = Curves::Curve1;
  platform::Curve xPCurve1;            ///< player level (0-based) -> experience needed to leave it
  platform::Curve xPCurve2;
  platform::Curve xPCurve3;
  std::vector<Enemy*> aliveEnemies;           ///< active, living enemies (enemies add and remove themselves)
  std::vector<Boss*> aliveBosses;             ///< active bosses
  std::vector<Experience*> activeXPList;      ///< gems lying on the ground
  // The same gems filed by where they lie (Experience keeps its handle), for
  // the nearest gem without a walk over every gem of a long level.
  platform::PointGrid<Experience*> activeXPGrid;
  std::vector<Experience*> deactiveXPList;    ///< free gems ready for reuse
  platform::Transform* activeXP = nullptr;    ///< parent of the lying gems
  platform::Transform* deactiveXP = nullptr;  ///< parent of the free gems
  platform::Transform* objects = nullptr;     ///< parent of projectiles and dropped pickups
  platform::Transform* walls = nullptr;       ///< parent of the arena wall pool
  std::vector<Wall*> activeWalls;             ///< arena walls standing right now
  // Templates the encounter pools copy (inactive objects built with the scene).
  Experience* experienceTemplate = nullptr;
  Throwable* throwableTemplate = nullptr;
  Wall* wallTemplate = nullptr;
  Chest* chestTemplate = nullptr;
  CollectableMagnet* collectableMagnetTemplate = nullptr;
  CollectableHealth* collectableHealthTemplate = nullptr;
  CollectableBomb* collectableBombTemplate = nullptr;
  // What the sweeps below do to one enemy, gem or wall, and the revive's
  // blast: the encounters' answers, handed over by their builder. Null: the
  // sweeps and the blast leave the encounters alone.
  const EncounterActs* encounters = nullptr;
  platform::VirtualCamera* normalCam = nullptr;  ///< follow camera of the run
  platform::VirtualCamera* bossCam = nullptr;    ///< frames a boss arena
  bool isGameStarted = false;  ///< the run is in progress
  bool pause = false;          ///< level-up offers or a chest hold the run
  bool revived = false;        ///< the one revive of this scene has been offered
  // The level is decided: won (from the finish on, through the 2 s to the
  // win panel) or lost for good. From then on the run is never written back
  // (the cleared record stays), no pause opens and no death changes the end.
  bool levelEnded = false;

 private:
  std::function<void()> onReward;           ///< reward callback handed to the ad controller; holds Revive_ once
  bool isCollecting = false;                ///< a collect-all-gems routine runs
  float hapticTime = 0.0f;                  ///< s accumulated by the haptic throttle

 public:
  static inline bool& canPlayHaptic = GameContext::current().canPlayHaptic;  ///< a haptic pulse may play now; survives scene changes

  GameManager();

  bool UpdateCheck(bool continueEvenPlayerDied) const;
  void StartGame();
  void Pause(bool b);
  void Win();
  void Lose(float delay);
  void Revive();
  const platform::Curve* GetXPCurve() const;  ///< null when currentCurve holds no curve
  void ChangeCamera(Cameras cam);
  void KillAliveEnemies(int t);  ///< t kills per frame, t >= 1; a boss's wipe, not the player's kills
  void CollectAllXPs();
  bool collectingAll() const { return isCollecting; }  ///< a collect-all runs: the gems waiting their turn have no trigger
  void DeactiveWalls();
  static platform::Quaternion LookAt(platform::Vector3 myPosition, platform::Vector3 target, bool zeroHeight);
  void Save(bool b);  ///< b: clear the run; else copy it; then write the save file
  void Load();        ///< puts the saved run back into the scene

  // Analytics payloads of a level (game_manager_events.cpp).
  void EventLevelStart();
  void EventLevelEnd(bool win);
  void EventTutorial(std::string_view step);
  void EventUpgrade(std::string_view name, int level);  ///< level: 0-based, after the upgrade
  void EventCustomExample();

  // The same routines, for callers that wait on them (the boss's arrival and death).
  platform::Routine KillAliveEnemiesRoutine(int t);
  platform::Routine DeactiveWallsRoutine();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;

 private:
  friend struct GameManagerProbe;  // tests drive the reward path without an ad controller
  void WinInvoke();
  void Revive_();
  void HapticThrottle();
  void ShowJoystick(bool show);
  void PauseEnemies(bool b, bool effectAnimator);
  platform::Routine StartRoutineSteps();
  platform::Routine CollectAllXPsRoutine();
  std::vector<std::string> OwnedWeaponNames() const;
  std::vector<std::string> OwnedModuleNames() const;
};

}  // namespace swarmfall
