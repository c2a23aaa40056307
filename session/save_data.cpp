#include "session/save_data.h"

namespace swarmfall {

int EquipmentList::capacity() const {
  // Grows like the save file's list type: nothing until the first entry, then 4, doubling.
  if (items.empty() && version == 0) return 0;
  int cap = 4;
  while (cap < size()) cap *= 2;
  return cap;
}

void SaveData::ClearRun() {
  playerLevel = 0;
  playerXP = 0.0f;
  playerHealth = 100;
  gameTime = 0.0f;
  weaponDatas = EquipmentList{};
  moduleDatas = EquipmentList{};
}

}  // namespace swarmfall
