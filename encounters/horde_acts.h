#pragma once
// The encounters' answers to the session controller's sweeps (EncounterActs):
// one enemy paused or killed, one gem held or collected, one wall taken
// down, the revive's blast. It keeps no state: one shared instance serves
// every scene, and the builder of the encounters hands it to the controller.
#include "session/encounter_acts.h"

namespace swarmfall {

class GameManager;

class HordeActs final : public EncounterActs {
 public:
  static const HordeActs& Get();
  // The controller's sweeps act on this scene's encounters from now on.
  static void Connect(GameManager& gm);

  void PauseEnemy(Enemy& e, bool b, bool effectAnimator) const override;
  void KillEnemy(Enemy& e) const override;
  void HoldGem(Experience& gem) const override;
  void CollectGem(Experience& gem) const override;
  void TakeDownWall(Wall& wall) const override;
  void ReviveBlast(platform::Vector3 at, platform::Vector3 extents, int damage) const override;
};

}  // namespace swarmfall
