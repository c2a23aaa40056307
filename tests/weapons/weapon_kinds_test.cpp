// The weapon kinds table and the content agree: every row has its tuning
// file, its item record and its icons, and no weapon content is left
// without a row (a file, an item record, an icon key or a module's partner
// that names no weapon of the table would never be read).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "encounters/weapon_kinds.h"
#include "platform/resources/resources.h"

namespace {

using namespace platform;
using namespace swarmfall;

std::set<std::string> RowNames() {
  std::set<std::string> names;
  for (const WeaponKinds::Row& row : WeaponKinds::kRows) names.insert(row.name);
  return names;
}

TEST(WeaponKindsTest, EveryRowHasItsContentAndNoContentIsWithoutARow) {
  Resources::SetRoot(SWARMFALL_CONTENT_DIR);
  const std::set<std::string> names = RowNames();
  ASSERT_EQ(names.size(), std::size(WeaponKinds::kRows)) << "two rows of one name";

  // Tuning: "Weapons/<Name>" for every row; every file of the folder but the roster's is a row's.
  std::set<std::string> rowFiles;
  for (const std::string& name : names) {
    EXPECT_TRUE(Resources::Exists("Weapons/" + name)) << name << ": no tuning file";
    rowFiles.insert(Resources::FileFor("Weapons/" + name));
  }
  for (const auto& entry : std::filesystem::directory_iterator(std::string(SWARMFALL_CONTENT_DIR) + "/weapons")) {
    const std::string file = "weapons/" + entry.path().filename().string();
    if (file == Resources::FileFor("Weapons/Roster")) continue;
    EXPECT_TRUE(rowFiles.count(file)) << file << " belongs to no weapon kind";
  }

  // Item records: one per row, none for another name.
  std::set<std::string> recorded;
  for (const auto& record : Resources::Load("Progression/ItemInfos").json().at("weapons")) {
    const std::string name = record.at("weapon").get<std::string>();
    EXPECT_TRUE(names.count(name)) << "item record of " << name << ", which is no weapon kind";
    EXPECT_TRUE(recorded.insert(name).second) << name << " has two item records";
  }
  EXPECT_EQ(recorded, names) << "a weapon kind without its item record";

  // Icons: both keys of every row name an icon that exists; no key belongs to no row.
  std::set<std::string> icons;
  for (const auto& icon : Resources::Load("Progression/ItemIcons").json().at("icons"))
    icons.insert(icon.at("name").get<std::string>());
  const nlohmann::json& sprites = Resources::Load("Weapons/Roster").json().at("weaponSprites");
  std::set<std::string> keys;
  for (const WeaponKinds::Row& row : WeaponKinds::kRows)
    for (const char* key : {row.icon, row.evoIcon}) {
      keys.insert(key);
      ASSERT_TRUE(sprites.contains(key)) << row.name << ": no icon under \"" << key << "\"";
      EXPECT_TRUE(icons.count(sprites.at(key).get<std::string>())) << row.name << ": icon " << sprites.at(key);
    }
  for (const auto& [key, icon] : sprites.items()) EXPECT_TRUE(keys.count(key)) << "icon key " << key << " of no row";

  // Partners: a module pairs only with a weapon a module can make evolvable.
  for (const auto& module : Resources::Load("Progression/Modules").json().at("modules")) {
    WeaponKinds::Id kind;
    const std::string evolves = module.at("evolves").get<std::string>();
    ASSERT_TRUE(WeaponKinds::Named(evolves, kind)) << module.at("module") << " evolves " << evolves;
    EXPECT_TRUE(WeaponKinds::Of(kind).evolvable) << module.at("module") << " pairs with " << evolves;
  }
}

TEST(WeaponKindsTest, NamesAndTagsReadBackExactly) {
  WeaponKinds::Id kind;
  EXPECT_TRUE(WeaponKinds::Named("Circle3", kind));
  EXPECT_EQ(kind, WeaponKinds::Id::Circle3);
  EXPECT_EQ(static_cast<int>(kind), 13) << "the save index of the third circle";
  for (const char* other : {"circle3", "Circle", "Circle31", ""}) EXPECT_FALSE(WeaponKinds::Named(other, kind)) << other;
  EXPECT_STREQ(WeaponKinds::Name(static_cast<WeaponKinds::Id>(WeaponKinds::kCount)), "");
}

}  // namespace
