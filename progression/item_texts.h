#pragma once
// Titles, description blocks and icon sizes of the 26 item records, from
// content ("Progression/ItemInfos"). Every block holds its written lines and
// then its statistic lines, taken from the item's own table so the numbers
// can never drift from the game, in the order the item lists its statistics:
//   buying (infos[0])        "Damage 12"            the level-1 values, the first kPurchaseStatLines
//   a level-up (infos[k])    "Damage 14 → 18"       where row k differs from row k - 1, the first kChangeStatLines
//   the evolution            "Damage 28 → 45"       the evolved row against the top level, as a level-up
// Written lines claim no number of their own: counts come from the table.
// Weapons read their table from "Weapons/<Name>"; a weapon not yet in the
// game keeps only its written lines. Modules read their five percentages, and
// a module that makes a weapon evolvable says which one when it is offered new.
#include <cstddef>

namespace platform {
class ContentReader;
}

namespace swarmfall {

class WeaponManager;

class ItemTexts {
 public:
  static constexpr std::size_t kPurchaseStatLines = 2;  ///< statistics a new item's card names
  static constexpr std::size_t kChangeStatLines = 3;    ///< changes a level-up or evolution card names

  // Fills the records of every weapon manager and module the roster links;
  // the modules must hold their percentages and partners already.
  static void Fill(const platform::ContentReader& in, WeaponManager& roster);
};

}  // namespace swarmfall
