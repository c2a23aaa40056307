#include "progression/item_texts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/resources/resources.h"
#include "weapons/info.h"
#include "weapons/module.h"
#include "progression/item_kinds.h"
#include "weapons/manager.h"
#include "weapons/weapon_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

constexpr const char* kArrow = " \u2192 ";

// A card shows sizes, not directions: a ring that spins the other way
// (a negative speed in its table) reads as its speed.
std::string Number(const Json& v) {
  if (v.is_number_integer()) return std::to_string(std::llabs(v.get<long long>()));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::fabs(v.get<double>()));
  return buf;
}

struct StatLabel {
  std::string field, label, unit;
};

std::vector<StatLabel> Labels(const ContentReader& item) {
  std::vector<StatLabel> out;
  // An item without "stats" is valid: the empty list makes AddStatLines add nothing, and the item
  // keeps its written lines.
  if (!item.Has("stats")) return out;
  ContentReader stats = item.Array("stats");
  for (std::size_t i = 0; i < stats.size(); ++i) {
    ContentReader s = stats.At(i);
    out.push_back({s.String("field"), s.String("label"), s.String("unit", "")});
  }
  return out;
}

// Written lines of one block.
Info::LevelInfos Block(const ContentReader& lines, const std::string& label) {
  Info::LevelInfos b;
  b.n = label;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines.At(i).json().is_string()) lines.Fail(std::to_string(i), "a line of text");
    b.infos.push_back(lines.At(i).json().get<std::string>());
  }
  b.written = b.infos.size();
  return b;
}

// The statistic lines of the upgrade that leads from row `from` to row `to`
// (from < 0: the purchase, values of `to` alone), at most `most` of them in
// the order the item lists its statistics (the one a player cares for first),
// so a card stays a few short lines a phone can show at a readable size.
void AddStatLines(const ContentReader& table, const std::vector<StatLabel>& labels, int from, int to,
                  std::size_t most, Info::LevelInfos& block) {
  const Json& rows = table.json();
  if (to < 0 || to >= static_cast<int>(rows.size())) return;
  const Json& now = rows[static_cast<std::size_t>(to)];
  std::size_t added = 0;
  for (const StatLabel& l : labels) {
    if (!now.contains(l.field)) table.Fail(std::to_string(to) + "." + l.field, "the statistic the item texts name");
    if (added == most) continue;  // still checked above, so every named field exists
    const std::string b = Number(now[l.field]) + l.unit;
    if (from < 0) {
      block.infos.push_back(l.label + " " + b);
      ++added;
      continue;
    }
    const Json& before = rows[static_cast<std::size_t>(from)];
    if (before.contains(l.field) && before[l.field] != now[l.field]) {
      block.infos.push_back(l.label + " " + Number(before[l.field]) + kArrow + b);
      ++added;
    }
  }
}

void FillBlocks(Info& info, const ContentReader& item) {
  info.itemName = item.String("itemName");
  ContentReader blocks = item.Array("infos");
  // FillWeapon and FillModule index infos[0] to infos[4] directly, so the count has to be exactly
  // five.
  if (blocks.size() != Module::kLevels) item.Fail("infos", "five blocks: buying, then the four level-ups");
  info.infos.clear();
  for (std::size_t k = 0; k < blocks.size(); ++k)
    info.infos.push_back(Block(blocks.At(k), "Level " + std::to_string(k + 1)));
  info.evolveInfo = Block(item.Array("evolveInfo"), "Evolved");
  info.Refresh(info.level);
}

// `inGame`: the weapon's manager is built, so its table is the one the game plays.
void FillWeapon(Info& info, const ContentReader& item, const std::string& name, bool inGame) {
  FillBlocks(info, item);
  const std::vector<StatLabel> labels = Labels(item);
  const std::string resource = "Weapons/" + name;
  if (!inGame || !Resources::Exists(resource)) return;
  ContentReader table = Resources::Load(resource).Array("levelStats");
  for (int k = 0; k < Module::kLevels; ++k)
    AddStatLines(table, labels, k - 1, k, k == 0 ? ItemTexts::kPurchaseStatLines : ItemTexts::kChangeStatLines,
                 info.infos[static_cast<std::size_t>(k)]);
  AddStatLines(table, labels, Module::kLevels - 1, Module::kLevels, ItemTexts::kChangeStatLines, info.evolveInfo);
}

// With "before" set to "+" and no unit given, 10 becomes "+10%".
std::string Percent(const ContentReader& stat, int p) { return stat.String("before", "") + std::to_string(p) + stat.String("unit", "%"); }

void FillModule(Info& info, const Module& m, const ContentReader& item, const WeaponManager& roster) {
  FillBlocks(info, item);
  ContentReader stat = item.Object("stat");
  const std::string label = stat.String("label") + " ";
  // The lines below read entries 0 to 4, so any other count leaves just the written lines, without
  // the partner line too.
  if (m.levelStats.size() != static_cast<std::size_t>(Module::kLevels)) return;
  info.infos[0].infos.push_back(label + Percent(stat, m.levelStats[0]));
  // Unlike weapon statistics, the step is written even if both percentages are equal. With 10 and
  // 20 in the first two entries, infos[1] ends in "10% → 20%".
  for (int k = 1; k < Module::kLevels; ++k)
    info.infos[static_cast<std::size_t>(k)].infos.push_back(label + Percent(stat, m.levelStats[static_cast<std::size_t>(k - 1)]) +
                                                            kArrow + Percent(stat, m.levelStats[static_cast<std::size_t>(k)]));
  // A module has no evolved row, so this block shows the top level's percentage once more.
  info.evolveInfo.infos.push_back(label + Percent(stat, m.levelStats.back()));
  if (!m.makeEvolveable) return;
  const Manager* partner = roster.ManagerOf(m.evolves);
  // The name comes from the weapon's filled record; without a manager, a record or a name the line
  // is left out.
  if (partner && partner->info && !partner->info->itemName.empty())
    info.infos[0].infos.push_back("Evolves the " + partner->info->itemName);
}

}  // namespace

void ItemTexts::Fill(const ContentReader& in, WeaponManager& roster) {
  ContentReader icons = in.Object("icons");
  auto sizes = [&icons](Info& info) {
    info.autoSize = icons.Bool("autoSize");
    info.maxUpgradeIconSize = icons.Float("maxUpgradeIconSize");
    info.maxSlotIconSize = icons.Float("maxSlotIconSize");
    info.maxEvoIconSize = icons.Float("maxEvoIconSize");
  };
  ContentReader weapons = in.Array("weapons");
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    ContentReader item = weapons.At(i);
    const std::string name = item.String("weapon");
    WeaponManager::Weapons w{};
    if (!ItemKinds::WeaponNamed(name, w)) item.Fail("weapon", "the name of a weapon (Cloaker, Rocket, Kunai, ... Circle5)");
    // A weapon not in the game yet is still read, so its entry is checked too.
    Manager* m = roster.ManagerOf(w);
    Info unused;
    Info& info = m && m->info ? *m->info : unused;
    sizes(info);
    FillWeapon(info, item, name, &info != &unused);
  }
  ContentReader modules = in.Array("modules");
  for (std::size_t i = 0; i < modules.size(); ++i) {
    ContentReader item = modules.At(i);
    WeaponManager::Modules kind{};
    if (!ItemKinds::ModuleNamed(item.String("module"), kind)) item.Fail("module", "the name of a module (Armor, Heal, ... Duration)");
    Module* m = roster.ModuleOf(kind);
    if (!m || !m->info) item.Fail("module", "a module the game builds");
    sizes(*m->info);
    FillModule(*m->info, *m, item, roster);
  }
}

}  // namespace swarmfall
