#pragma once
// The rocket launcher: once its cooldown has run out and a target is within
// 20 units, a salvo of `rocketCount` rockets, 0.05 s apart, each at the next
// target of the distance-sorted list (nearest first, wrapping round when
// there are more rockets than targets). No target: nothing is fired and the
// timer runs on, so the salvo goes on the first frame one comes in range.
//
// The salvo holds the roster's shared target list between its steps; the
// missile manager refills the same list, so each step checks its index.
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/routine/routine.h"
#include "weapons/manager.h"

namespace swarmfall {

// One row of the table ("Weapons/Rocket"); `n` is its label.
struct RocketStats {
  std::string n;
  int damage = 0;         ///< of a hit and of the explosion
  float cooldown = 1.0f;  ///< s between salvos, > 0
  int rocketCount = 1;    ///< rockets per salvo, >= 1
};

class RocketManager : public ManagerOf<RocketStats> {
 public:
  float t = 0.0f;                          ///< s since the last salvo started
  platform::Vector3 throwDir{};            ///< direction of the rocket being fired
  std::vector<Damageable*>* targets = nullptr;  ///< the roster's shared sorted list, during a salvo
  int targetIndex = 0;                     ///< position in `targets` of the next rocket's target

  static constexpr float kSearchRadius = 20.0f;  ///< world units
  static constexpr float kThrowGap = 0.05f;      ///< s between rockets of a salvo

  void RefreshStats() override;
  void Load(const platform::ContentReader& in) override;
  // The six rows of the table, each checked.
  static void ReadRows(const platform::ContentReader& in, std::vector<RocketStats>& rows);
  Weapon* BuildTemplate(platform::World& world) override;
  void Update() override;

 private:
  platform::Routine ThrowRoutine();
};

}  // namespace swarmfall
