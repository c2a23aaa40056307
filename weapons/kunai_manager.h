#pragma once
// The kunai: whenever its cooldown has run out, a fan of blades thrown one
// after another, 0.1 s apart, along the player's facing. A salvo of n throws
// the kunai i = -(n div 2) .. +(n div 2) at facing - 10 i degrees, so an odd n
// throws n and an even n throws n + 1 (n = 2: +10, 0, -10). Each throw reads
// the facing anew, so the fan turns with the player. A salvo that finds
// fewer than n idle kunai throws nothing; one that runs dry part way stops.
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/routine/routine.h"
#include "weapons/manager.h"

namespace swarmfall {

// One row of the table ("Weapons/Kunai"); `n` is its label.
struct KunaiStats {
  std::string n;
  int damage = 0;         ///< per hit
  float cooldown = 1.0f;  ///< s between salvos, > 0
  float lifeTime = 3.0f;  ///< s; a kunai flies its fixed 3 s whatever this holds
  int kunaiCount = 1;     ///< salvo size: odd n throws n, even n throws n + 1
};

class KunaiManager : public ManagerOf<KunaiStats> {
 public:
  float t = 0.0f;                  ///< s since the last salvo started
  platform::Vector3 throwRot{};    ///< Euler angles of the kunai being thrown; only y varies

  static constexpr float kSpread = 10.0f;     ///< degrees between neighbours of a fan
  static constexpr float kThrowGap = 0.1f;    ///< s between throws of a salvo

  void RefreshStats() override;
  void Load(const platform::ContentReader& in) override;
  // The six rows of the table, each checked.
  static void ReadRows(const platform::ContentReader& in, std::vector<KunaiStats>& rows);
  Weapon* BuildTemplate(platform::World& world) override;
  void Update() override;

 private:
  platform::Routine ThrowRoutine();
};

}  // namespace swarmfall
