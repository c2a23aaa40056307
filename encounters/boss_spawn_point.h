#pragma once
// The ground marker of a boss arena, one per game scene: a glowing spot where
// the boss stands and the arena's outline on the ground — a square, or a disc
// for a ring arena — sized to the arena.
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
class GameObject;
class Visual;
class World;
}  // namespace platform

namespace swarmfall {

class BossSpawnPoint : public platform::Component {
 public:
  static inline BossSpawnPoint* scr = nullptr;  ///< the scene's marker; set in the constructor

  platform::Transform* tr = nullptr;
  platform::GameObject* spawnPoint = nullptr;  ///< the spot under the boss
  platform::GameObject* arena = nullptr;       ///< the outline on the ground
  platform::Visual* arenaRect1 = nullptr;      ///< the arena's translucent floor: a square, or a disc for a ring
  platform::Visual* arenaRect2 = nullptr;      ///< the red band inside a ring's walls
  platform::Visual* edges[4] = {};             ///< the red band inside a square's walls, one strip a side

  BossSpawnPoint();

  // arenaType: Boss::ArenaTypes (Rectangle 0: a square; Circle 1: a disc).
  void Show(bool b, platform::Vector3 pos, int arenaSize, int arenaType);
  void Show(bool b);

  void Update() override;  ///< the spot pulses while shown
  void OnDestroy() override;

  // The marker, hidden, with its two outline shapes.
  static BossSpawnPoint* Build(platform::World& world);

 private:
  float pulse_ = 0.0f;  ///< s the spot has been shown
};

}  // namespace swarmfall
