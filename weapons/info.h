#pragma once
// The item record of one weapon or passive module, for the interface: its
// name and icons, its level, whether it is owned, at its top level, evolvable
// or evolved, the description blocks the level-up offers show, and its slot.
// The manager that owns the item writes `level`, `open`, `max` and `evolved`;
// the roster writes `canEvolve`; the equipment slots write `slotIndex`.
//
// Description blocks: `infos[k]` describes the upgrade that brings the item
// to level index k (`infos[0]` the purchase); at the top level the offer
// shows `evolveInfo`. Refresh(lvl) picks `currentInfo`:
//   not owned, level L -> infos[L];  owned, level L -> infos[L + 1];
//   past the last block -> evolveInfo.
//
// The records live with the roster, which holds them (its offered and owned
// lists) and whose managers keep them up to date; the texts are written by
// progression's ItemTexts, and the offers and the slots read them.
//
// Icon sizes (Resize, run by Init when `autoSize`: the records sit on objects
// that stay off until bought, and the icons are known from Init on): each icon is fitted to its target
// height keeping the picture's proportions, so a picture twice as wide as
// high at a target of 100 is 200 x 100; the width is never limited.
#include <string>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/scene/component.h"
#include "weapons/weapon_manager.h"

namespace swarmfall {

class Info : public platform::Component {
 public:
  enum class Types : int { Weapon = 0, Module = 1 };

  struct LevelInfos {
    std::string n;                   ///< label "Level k"; never read by the game
    std::vector<std::string> infos;  ///< description lines, in display order
    std::size_t written = 0;         ///< the first `written` lines are prose; the rest name statistics
  };

  Types type = Types::Weapon;
  WeaponManager::Weapons weapon = WeaponManager::Weapons::Cloaker;
  WeaponManager::Modules module = WeaponManager::Modules::Armor;
  std::string upgradeIcon;    ///< the item's own icon (sprite name)
  std::string evolutionIcon;  ///< weapons: the evolved icon
  std::string evoIcon;        ///< modules: the icon of the weapon this module makes evolvable
  bool autoSize = false;
  float maxUpgradeIconSize = 100.0f;  ///< UI units: icon height on an offer card
  float maxSlotIconSize = 60.0f;      ///< in an equipment slot
  float maxEvoIconSize = 40.0f;       ///< the small partner-weapon icon on a module's card
  platform::Vector2 upgradeIconSize{100, 100};
  platform::Vector2 slotIconSize{60, 60};
  platform::Vector2 evoIconSize{40, 40};
  std::string itemName;  ///< display title; also reported in the level-end analytics
  int level = 0;         ///< level index as last passed to Refresh
  bool open = false;     ///< owned
  bool max = false;      ///< level index 4 reached
  bool evolved = false;  ///< weapons: evolved
  bool canEvolve = false;       ///< weapons: the paired module is owned
  bool makeEvolveable = false;  ///< modules: buying it makes a weapon evolvable
  std::vector<LevelInfos> infos;
  LevelInfos evolveInfo;
  const LevelInfos* currentInfo = nullptr;  ///< the block the next offer shows
  int slotIndex = 0;  ///< position in its row of equipment slots
  platform::Vector2 s{};  ///< Resize: the size computed last
  float q = 0.0f;         ///< Resize: its divisor
  int infoLvl = 0;    ///< index of the chosen block

  void Init(WeaponManager::Weapons weapon);
  void Init(WeaponManager::Modules module, WeaponManager::Weapons evo, bool makeEvolveable);
  void Refresh(int lvl);
  // The player picked this item: buys, levels or evolves it through its
  // manager's LevelUp and reports the upgrade.
  void Upgrade();
  void Resize();

  // The fixed name the upgrade is reported under ("Kunai", "FlameThrower",
  // "Circle5", "ExpGain"); empty for a kind outside the enumerations.
  const char* UpgradeName() const;
  // The owning manager's level index now (5 after an evolution); -1 when none.
  int ManagerLevel() const;

 private:
  platform::Vector2 Fit(platform::Vector2 bounds, float target);
};

}  // namespace swarmfall
