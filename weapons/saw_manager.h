#pragma once
// The saw: `sawCount` spinning blades spaced evenly on a circle of radius
// `range` around the player, the whole set turning at `rotationSpeed`
// degrees per second. Every blade hurts each target whose volume it enters.
// The blades are the pooled copies but never leave the manager; each level-up
// re-places them from the set's current angle. While the game is not running
// the set stops turning and the blades stop spinning. Range enlarges the
// blades, not the orbit; attack speed does nothing to the saw.
#include <string>
#include <vector>

#include "weapons/manager.h"

namespace swarmfall {

// One row of the table ("Weapons/Saw"); `n` is its label.
struct SawStats {
  std::string n;
  int damage = 0;              ///< per hit
  float range = 1.0f;          ///< world units from the player to each saw
  float rotationSpeed = 90.0f; ///< degrees per second of the ring
  int sawCount = 1;            ///< saws on the ring
};

class SawManager : public ManagerOf<SawStats> {
 public:
  bool pause = false;  ///< the blades' spin is stopped because the game is not running
  bool evolvesWithoutModule = false;  ///< no module pairs with the saw: it may evolve once at the top (content)

  void Init(WeaponManager::Weapons weapon) override;
  void RefreshStats() override;
  void Load(const platform::ContentReader& in) override;
  // The six rows of the table, each checked.
  static void ReadRows(const platform::ContentReader& in, std::vector<SawStats>& rows);
  Weapon* BuildTemplate(platform::World& world) override;
  void Update() override;

 protected:
  void SetClass() override;  ///< the row, then the blades placed for it

 private:
  void SetSaws();
  void PauseBlades(bool b);
};

}  // namespace swarmfall
