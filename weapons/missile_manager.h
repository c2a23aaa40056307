#pragma once
// The missile launcher: once its cooldown has run out and a target is within
// 8 units, a salvo of `missileCount` homing missiles, 0.05 s apart, spread
// over the distance-sorted targets. The index moves before it is used, so
// with several targets the first missile goes to the second nearest and the
// nearest gets one when the list wraps; with one target all go to it.
#include <string>
#include <vector>

#include "platform/routine/routine.h"
#include "weapons/manager.h"

namespace swarmfall {

// One row of the table ("Weapons/Missile"); `n` is its label.
struct MissileStats {
  std::string n;
  int damage = 0;         ///< per hit
  float cooldown = 1.0f;  ///< s between salvos, > 0
  int missileCount = 1;   ///< missiles per salvo, >= 1
};

class MissileManager : public ManagerOf<MissileStats> {
 public:
  float throwTimer = 0.0f;                     ///< s since the last salvo started
  std::vector<Damageable*>* targets = nullptr;  ///< the roster's shared sorted list, during a salvo
  int targetIndex = 0;                         ///< position in `targets` of the last missile's target

  static constexpr float kSearchRadius = 8.0f;  ///< world units
  static constexpr float kThrowGap = 0.05f;     ///< s between missiles of a salvo

  void RefreshStats() override;
  void Load(const platform::ContentReader& in) override;
  // The six rows of the table, each checked.
  static void ReadRows(const platform::ContentReader& in, std::vector<MissileStats>& rows);
  Weapon* BuildTemplate(platform::World& world) override;
  void Update() override;

 private:
  platform::Routine ThrowRoutine();
};

}  // namespace swarmfall
