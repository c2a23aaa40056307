#include "progression/item_kinds.h"

namespace swarmfall {

namespace {

constexpr const char* kModules[] = {"Armor",     "Heal",        "Speed",  "Magnet", "ExpGain",
                                    "MaxHealth", "AttackSpeed", "Damage", "Range",  "Duration"};
static_assert(std::size(kModules) == WeaponManager::kModuleCount);

template <class E, std::size_t N>
bool Named(std::string_view name, const char* const (&names)[N], E& out) {
  for (std::size_t i = 0; i < N; ++i)
    if (name == names[i]) {
      out = static_cast<E>(i);
      return true;
    }
  return false;
}

}  // namespace

bool ItemKinds::WeaponNamed(std::string_view name, WeaponManager::Weapons& out) { return WeaponKinds::Named(name, out); }

bool ItemKinds::ModuleNamed(std::string_view name, WeaponManager::Modules& out) { return Named(name, kModules, out); }

const char* ItemKinds::Name(WeaponManager::Weapons w) { return WeaponKinds::Name(w); }

const char* ItemKinds::Name(WeaponManager::Modules m) {
  const int i = static_cast<int>(m);
  return i >= 0 && i < WeaponManager::kModuleCount ? kModules[i] : "";
}

const char* ItemKinds::ReportName(WeaponManager::Weapons w) {
  return WeaponKinds::InRange(w) ? WeaponKinds::Of(w).reportName : "";
}

const char* ItemKinds::ReportName(WeaponManager::Modules m) { return Name(m); }

Module* ItemKinds::ModuleOf(WeaponManager& roster, WeaponManager::Modules m) {
  const int i = static_cast<int>(m);
  return i >= 0 && i < WeaponManager::kModuleCount ? LinkOf(roster, m) : nullptr;
}

Module*& ItemKinds::LinkOf(WeaponManager& roster, WeaponManager::Modules m) {
  switch (m) {
    case WeaponManager::Modules::Armor: return roster.armor;
    case WeaponManager::Modules::Heal: return roster.heal;
    case WeaponManager::Modules::Speed: return roster.speed;
    case WeaponManager::Modules::Magnet: return roster.magnet;
    case WeaponManager::Modules::ExpGain: return roster.expGain;
    case WeaponManager::Modules::MaxHealth: return roster.maxHealth;
    case WeaponManager::Modules::AttackSpeed: return roster.attackSpeed;
    case WeaponManager::Modules::Damage: return roster.damage;
    case WeaponManager::Modules::Range: return roster.range;
    case WeaponManager::Modules::Duration: break;
  }
  return roster.duration;
}

}  // namespace swarmfall
