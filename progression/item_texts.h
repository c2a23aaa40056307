#pragma once
// Titles, description blocks and icon sizes of the 26 item records, from
// content ("Progression/ItemInfos"). Every block holds its written lines and
// then one line per statistic it names, taken from the item's own table so
// the numbers can never drift from the game:
//   buying (infos[0])        "Damage 12"            the level-1 value
//   a level-up (infos[k])    "Damage 14 → 18"       where row k differs from row k - 1
//   the evolution            "Damage 28 → 45"       the evolved row against the top level
// Weapons read their table from "Weapons/<Name>"; a weapon not yet in the
// game keeps only its written lines. Modules read their five percentages, and
// a module that makes a weapon evolvable says which one when it is offered new.
namespace platform {
class ContentReader;
}

namespace swarmfall {

class WeaponManager;

class ItemTexts {
 public:
  // Fills the records of every weapon manager and module the roster links;
  // the modules must hold their percentages and partners already.
  static void Fill(const platform::ContentReader& in, WeaponManager& roster);
};

}  // namespace swarmfall
