#pragma once
// The managers of the weapons that are one object, not a pool: the force
// field and the flamethrower. `pref` is that object itself; Init readies it,
// and buying, each level-up and the evolution show it again sized for the
// row now in force (Activate). Evolving shows the object again and puts on
// its evolved body.
#include "weapons/manager.h"
#include "weapons/weapon.h"

namespace swarmfall {

template <class Stats>
class SingleObjectManagerOf : public ManagerOf<Stats> {
 public:
  using Base = ManagerOf<Stats>;

  void Init(WeaponManager::Weapons weapon) override {
    Base::Init(weapon);  // no pool: poolCount is 0
    if (this->pref) this->pref->Init();
  }
  void Buy() override {
    Base::Buy();
    if (this->pref) this->pref->Activate();
  }
  void LevelUp() override {
    Base::LevelUp();
    if (this->bought && this->pref) this->pref->Activate();  // the new size applies at once
  }
  void Evolve() override {
    const bool was = this->evolved;
    Base::Evolve();
    if (!this->evolved || was || !this->pref) return;
    this->pref->Activate();
    this->pref->Evolve();
  }
};

}  // namespace swarmfall
