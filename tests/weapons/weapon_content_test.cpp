// Every weapon's table in content: six rows that read, with a pool that
// covers the salvo; bad rows are named.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/resources/resources.h"
#include "weapons/boomerang_manager.h"
#include "weapons/circle_weapon_manager.h"
#include "weapons/cloaker_manager.h"
#include "weapons/drill_manager.h"
#include "weapons/flamethrower_manager.h"
#include "weapons/kunai_manager.h"
#include "weapons/meteor_manager.h"
#include "weapons/missile_manager.h"
#include "weapons/rocket_manager.h"
#include "weapons/saw_manager.h"
#include "weapons/sumo2_manager.h"
#include "weapons/sumo_manager.h"
#include "weapons/weapon_content.h"

namespace {

using namespace platform;
using namespace swarmfall;

// `pooled`: the weapon hands out copies of a template (the force field, the
// flame and the circles keep no family pool, so their tables have no poolCount).
template <class M>
void Reads(const char* name, bool pooled = true) {
  // Each manager has its own row type, so the rows are declared through M and the same checks
  // serve them all.
  std::vector<typename M::LevelStats> rows;
  const ContentReader in = Resources::Load(std::string("Weapons/") + name);
  M::ReadRows(in, rows);
  // Stops here on a wrong count, because the lines below index rows 4 and 5.
  ASSERT_EQ(rows.size(), 6u) << name;
  EXPECT_EQ(rows[0].n, "Level 1");
  EXPECT_EQ(rows[5].n, "Evolved Stats");
  // The last step must be a strict rise, while the loop below lets neighbouring levels share the
  // same damage: 10, 10, 12 would pass between levels, but an evolved row equal to level 5 would
  // not.
  EXPECT_GT(rows[5].damage, rows[4].damage) << name << ": the evolution is a jump";
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i].damage, rows[i - 1].damage) << name << " row " << i;
  if (pooled) {
    EXPECT_GE(WeaponContent::PoolCount(in, 1), 1) << name;
  } else {
    EXPECT_FALSE(in.Has("poolCount")) << name << ": no pool to size";
  }
}

TEST(WeaponContentTest, EverySixteenTablesRead) {
  // The root must be set before the first table is loaded.
  Resources::SetRoot(SWARMFALL_CONTENT_DIR);
  Reads<CloakerManager>("Cloaker");
  Reads<RocketManager>("Rocket");
  Reads<KunaiManager>("Kunai");
  Reads<SawManager>("Saw");
  Reads<MissileManager>("Missile");
  Reads<MeteorManager>("Meteor");
  Reads<BoomerangManager>("Boomerang");
  Reads<SumoManager>("Sumo", false);
  Reads<DrillManager>("Drill");
  Reads<FlamethrowerManager>("Flamethrower", false);
  Reads<Sumo2Manager>("Sumo2");
  // The five circles share one manager type and differ by table name; with the eleven above they
  // make sixteen.
  for (const char* circle : {"Circle1", "Circle2", "Circle3", "Circle4", "Circle5"}) Reads<CircleWeaponManager>(circle, false);
}

TEST(WeaponContentTest, ABadTableIsNamed) {
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"poolCount": 4, "levelStats": []})", "six rows"},
      {R"({"poolCount": 4, "levelStats": [{"damage": -1, "cooldown": 1, "rocketCount": 1}, {}, {}, {}, {}, {}]})",
       "levelStats[0].damage"},
      {R"({"poolCount": 4, "levelStats": [{"damage": 1, "cooldown": 0, "rocketCount": 1}, {}, {}, {}, {}, {}]})",
       "a time of 0.01 to 600 s"},
  };
  for (const Case& c : cases) {
    std::string failure;
    // Keeps the line and throws, so reading stops at the first bad field. In the last two cases
    // that is row 0, before the empty rows after it are reached.
    Resources::SetFailHandler([&failure](const std::string& line) {
      failure = line;
      throw std::runtime_error(line);
    });
    auto doc = std::make_shared<Json>(Json::parse(c.json));
    std::vector<RocketStats> rows;
    try {
      RocketManager::ReadRows(ContentReader(doc, doc.get(), "rocket.json", ""), rows);
    } catch (const std::runtime_error&) {
    }
    // The handler refers to `failure`, a local of this loop pass, so it must be removed before the
    // pass ends.
    Resources::SetFailHandler({});
    // If nothing failed, `failure` is still empty, the search finds nothing and the case fails, so
    // a bad table that reads quietly is caught too.
    EXPECT_NE(failure.find(c.expected), std::string::npos) << failure;
  }
}

}  // namespace
