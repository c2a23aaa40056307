#pragma once
// What the session controller's sweeps do to the encounters' own objects: the
// controller keeps the scene-wide lists (alive enemies, gems on the ground,
// standing walls) and stages the sweeps over them a batch per frame; each act
// on one object is the encounters' business, asked through this interface.
// The encounters answer it (HordeActs); the builder that makes the
// encounters hands it to the controller (GameManager::encounters).
#include "platform/math/vector3.h"

namespace swarmfall {

class Enemy;
class Experience;
class Wall;

class EncounterActs {
 public:
  virtual void PauseEnemy(Enemy& e, bool b, bool effectAnimator) const = 0;
  virtual void KillEnemy(Enemy& e) const = 0;       ///< dies without counting as the player's kill
  virtual void HoldGem(Experience& gem) const = 0;  ///< no pickup by contact while a sweep flies it in
  virtual void CollectGem(Experience& gem) const = 0;
  virtual void TakeDownWall(Wall& wall) const = 0;
  // The revive's blast: `damage` to every target in the box of half-extents
  // `extents` around `at` (the blast's source, not a weapon's).
  virtual void ReviveBlast(platform::Vector3 at, platform::Vector3 extents, int damage) const = 0;

 protected:
  ~EncounterActs() = default;
};

}  // namespace swarmfall
