#pragma once
// One cloaker blade: flies straight at its target at 15 units/s, strikes it
// on arrival (closer than 0.05) and looks for the next one within
// `jumpRange`: the nearest target this chain has not struck yet; when every
// one in reach has been struck, the nearest other one, or the same one again
// when it is alone. After
// `hitCount` strikes, or with nobody left in reach, it fades for 0.2 s and
// goes home. A target that dies on the way is still flown to; the owner
// ignores the strike and the blade jumps on.
#include <vector>

#include "weapons/weapon.h"
#include "weapons/cloaker_manager.h"

namespace swarmfall {

class Burst;

class Cloaker : public Weapon {
 public:
  std::vector<Burst*> particles;        ///< the strike effect of each level index 0..5
  const CloakerStats* stats = nullptr;  ///< the manager's statistics in force
  Damageable* target = nullptr;         ///< what the blade flies at
  int hitCount = 0;                     ///< strikes made in this launch
  bool attack = false;                  ///< in flight

  static constexpr float kSpeed = 15.0f;       ///< world units per second
  static constexpr float kStrikeDistance = 0.05f;
  static constexpr float kFadeTime = 0.2f;     ///< s between the last strike and going home
  static constexpr std::size_t kChainMemory = 32;  ///< strikes of one chain remembered (kept from Init on)

  using Weapon::Work;
  void Init() override;
  void Work(const CloakerStats& _stats, Damageable* _target) override;
  void Deactivate(float delay) override;
  void DeactivateInvoke();
  void Evolve() override { ShowEvolvedBody(); }
  void Update() override;

  Weapon* Copy(platform::World& world, platform::Transform* parent) const override { return Build(world, parent, *look); }
  static Cloaker* Build(platform::World& world, platform::Transform* parent, const WeaponLook& look);

 private:
  void Strike();
  Damageable* NextTarget();

  std::vector<Damageable*> struck_;  ///< the targets this chain has struck, in order
};

}  // namespace swarmfall
