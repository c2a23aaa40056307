#pragma once
// Decides which layout the current save level plays and creates the level
// object for it. The first pass plays every layout once in number order; after
// that the game loops over the layouts that are not tutorial levels.
//
//   levelCount 10, tutorials {1, 2}:  save level  0..9 -> layouts 1..10 (loops 0)
//                                     save level 10    -> layout 3  (loops 1)
//                                     save level 17    -> layout 10 (loops 1)
//                                     save level 18    -> layout 3  (loops 2)
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "session/enemy_strength.h"

namespace platform {
class ContentReader;
class GameObject;
}

namespace swarmfall {

class LevelSpawnManager : public platform::Component {
 public:
  static inline LevelSpawnManager* scr = nullptr;                 ///< set in the constructor
  static inline platform::GameObject* currentLevel = nullptr;     ///< the level object in play

  int levelCount = 1;               ///< layouts numbered 1..levelCount, >= 1
  std::vector<int> tutorialLevels;  ///< layouts played only in the first pass
  bool openThis = false;            ///< testing override: play openThisLevel at every save level
  std::string openThisLevel;        ///< resource of the override layout ("Levels/Level 2"); empty: none
  // What each strength factor of a layout gains per completed loop: on the
  // n-th pass after the first a factor f plays as f * (1 + n * step).
  EnemyStrength loopStrength{0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  // Puts the spawn director on a new level object: the layout's "spawn"
  // object, this loop step and the loops completed. The director lives above
  // the session, so the builder of the encounters sets it (SpawnManager::AddTo);
  // without it the level plays no timetable.
  using MakeDirector = void (*)(platform::GameObject& level, const platform::ContentReader& spawn,
                                const EnemyStrength& perLoop, int loops);
  MakeDirector makeDirector = nullptr;

 private:
  std::vector<int> lvlList;  ///< layout numbers in play order
  bool looped = false;       ///< the first pass is over

 public:
  int levelNumber = 0;  ///< save level + 1, shown and reported
  int levelName = 0;    ///< number of the layout chosen; 0 for the override
  int loops = 0;        ///< completed passes over the loop list

 private:
  std::string obj;  ///< resource of the layout that was used

 public:
  LevelSpawnManager();

  // Chooses the layout for the save level and creates the level object with
  // its spawn director.
  void SpawnLevel();
  // The choice alone (order, layout number, loops) for save level `saveLevel`.
  void ChooseLayout(int saveLevel);
  static std::string LayoutResource(int number);  ///< "Levels/Level " + number
  const std::string& usedLayout() const { return obj; }
  bool usesOverride() const { return openThis && !openThisLevel.empty(); }

  void OnDestroy() override;
};

}  // namespace swarmfall
