/*
 * Resets the run part of a save and repairs values that are out of range. Sanitize passes fields
 * through Fixes, which replaces bad numbers with those of a default-constructed SaveData, drops
 * bad equipment entries and adds each change to one report string. An empty report means nothing
 * was altered.
 */
#include "session/save_data.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace swarmfall {

int EquipmentList::capacity() const {
  // Grows like the save file's list type: nothing until the first entry, then 4, doubling.
  if (items.empty() && version == 0) return 0;
  // Five entries give 8. A list emptied after use has a nonzero version and still reports 4.
  int cap = 4;
  while (cap < size()) cap *= 2;
  return cap;
}

// Leaves level and levelStarts alone, so progress outside the run survives.
void SaveData::ClearRun() {
  playerLevel = 0;
  playerXP = 0.0f;
  playerHealth = 100;
  gameTime = 0.0f;
  weaponDatas = EquipmentList{};
  moduleDatas = EquipmentList{};
}

namespace {

class Fixes {
 public:
  explicit Fixes(std::string& out) : out_(out) {}
  void Int(const char* name, int& v, int lo, int hi, int fallback) {
    // Both bounds are allowed; a value outside them takes the fallback and is not clamped to the
    // nearer bound.
    if (v >= lo && v <= hi) return;
    Note(name, std::to_string(v));
    v = fallback;
  }
  void Float(const char* name, float& v, float lo, float hi, float fallback) {
    // NaN fails this test too, so it is replaced like an infinity.
    if (std::isfinite(v) && v >= lo && v <= hi) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    Note(name, buf);
    v = fallback;
  }
  // The kept entries make a list as if read that way from a file.
  void Items(const char* name, EquipmentList& list) {
    EquipmentList kept;
    for (std::size_t k = 0; k < list.items.size(); ++k) {
      const EquipmentData& e = list.items[k];
      if (e.level >= 0 && e.level <= SaveData::kMaxItemLevel) kept.Add(e);
      else Note((std::string(name) + "[" + std::to_string(k) + "].level").c_str(), std::to_string(e.level));
    }
    // Replaced only if an entry was dropped; otherwise the list keeps its version, which
    // capacity() reads.
    if (kept.size() != list.size()) list = std::move(kept);
  }

 private:
  void Note(const char* name, const std::string& value) {
    if (!out_.empty()) out_ += ", ";
    out_ += std::string(name) + " " + value;
  }
  std::string& out_;
};

}  // namespace

std::string SaveData::Sanitize() {
  const SaveData fresh;
  // Fixes holds a reference to this string, so it collects text such as "level -1,
  // weaponDatas[2].level -4", with indexes counted before any removal.
  std::string changed;
  Fixes fix(changed);
  fix.Int("level", level, 0, kMaxLevel, fresh.level);
  fix.Int("playerLevel", playerLevel, 0, kMaxPlayerLevel, fresh.playerLevel);
  fix.Int("levelStarts", levelStarts, 0, std::numeric_limits<int>::max(), fresh.levelStarts);
  fix.Float("playerXP", playerXP, 0.0f, kMaxPlayerXP, fresh.playerXP);
  fix.Int("playerHealth", playerHealth, 0, kMaxHealth, fresh.playerHealth);
  fix.Float("gameTime", gameTime, 0.0f, kMaxGameTime, fresh.gameTime);
  fix.Items("weaponDatas", weaponDatas);
  fix.Items("moduleDatas", moduleDatas);
  return changed;
}

}  // namespace swarmfall
