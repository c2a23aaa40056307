#pragma once
// One of the five orbiting-circle weapons (Circle1 .. Circle5; one manager
// each, one code). A bought circle weapon puts `count` copies of its
// template evenly on a ring around the player and turns the ring at
// `rotationSpeed` degrees per second; every copy hurts each target whose
// volume it enters. The k-th circle weapon bought, whichever of the five,
// orbits at k × the roster's `circleGap` (its ring comes from GetACircle at
// Buy). The copies are its own (`prefsCircle`, sized by the evolved row's
// count), not the family pool. Range enlarges the copies; attack speed does
// nothing to the circles.
#include <string>
#include <vector>

#include "weapons/manager.h"

namespace swarmfall {

// One row of the table ("Weapons/Circle1" .. "Weapons/Circle5"); `n` is its label.
struct CircleStats {
  std::string n;
  int damage = 0;               ///< per hit
  float rotationSpeed = 90.0f;  ///< degrees per second of the ring
  int count = 1;                ///< circles on the ring
};

class CircleWeapon;

class CircleWeaponManager : public ManagerOf<CircleStats> {
 public:
  CircleWeapon* prefCircle = nullptr;            ///< template of one copy (hidden)
  WeaponManager::Circle* circle = nullptr;       ///< this weapon's orbit; the roster's ring from Buy on
  std::vector<CircleWeapon*> prefsCircle;        ///< every copy, made by Init
  WeaponManager::Weapons type = WeaponManager::Weapons::Circle1;
  CircleWeapon* insPrefCircle = nullptr;         ///< the copy made last
  bool pause = false;                            ///< the copies' spin is stopped because the game is not running
  bool evolvesWithoutModule = false;             ///< no module pairs with it: it may evolve once at the top (content)
  platform::Color hitColor = platform::Color::white();  ///< the copies' hit flash ("look"'s hitColor)

  void Init(WeaponManager::Weapons weapon) override;
  void Buy() override;
  void Evolve() override;
  void RefreshStats() override;
  void Load(const platform::ContentReader& in) override;
  // The six rows of the table, each checked.
  static void ReadRows(const platform::ContentReader& in, std::vector<CircleStats>& rows);
  Weapon* BuildTemplate(platform::World& world) override;
  void Update() override;

 protected:
  void SetClass() override;  ///< the row, then the copies placed on the ring

 private:
  WeaponManager::Circle unbought_;  ///< the ring record before Buy (copies wait at the centre)
  void CreateCircles();
  void SetPrefs();
};

}  // namespace swarmfall
