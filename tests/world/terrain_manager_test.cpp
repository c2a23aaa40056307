// The endless ground: tile indices round toward zero, the grid recentres once
// per crossing and moves the navigation surface's tiles with it.
#include <gtest/gtest.h>

#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "world/chunk.h"
#include "world/terrain_manager.h"

using namespace platform;
using namespace swarmfall;

namespace {

TEST(TerrainManagerTest, TileIndexTruncatesTowardZero) {
  struct Case { float x; int index; };
  const Case cases[] = {{19.0f, 0}, {21.0f, 1}, {1.0f, 0}, {-1.0f, 0}, {-19.0f, 0}, {-21.0f, -1}, {40.0f, 2}};
  for (const Case& c : cases) EXPECT_EQ(TerrainManager::TileIndex(c.x, 20.0f), c.index) << c.x;
}

TEST(TerrainManagerTest, EvenGridCountsCentreOnACorner) {
  EXPECT_FLOAT_EQ(TerrainManager::TileOffset(0, 4), -1.5f);
  EXPECT_FLOAT_EQ(TerrainManager::TileOffset(1, 4), -0.5f);
  EXPECT_FLOAT_EQ(TerrainManager::TileOffset(2, 4), 0.5f);
  EXPECT_FLOAT_EQ(TerrainManager::TileOffset(3, 4), 1.5f);
  EXPECT_FLOAT_EQ(TerrainManager::TileOffset(1, 3), 0.0f);
}

class TerrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    world.AddSystem<NavigationSystem>();
    target = world.CreateObject("Player")->tr();
    GameObject* go = world.CreateObject("Terrain", nullptr, false);
    terrain = go->AddComponent<TerrainManager>();
    terrain->chuncksCountX = 3;
    terrain->chuncksCountZ = 3;
    terrain->chunckSize = 20.0f;
    terrain->target = target;
    terrain->groundType = Chunk::Types::Ground2;
    terrain->navSurface = go->AddComponent<NavSurface>();
    terrain->prefChunck = [](World& w, Transform* parent) {
      GameObject* tile = w.CreateObject("Chunk", parent);
      auto* c = tile->AddComponent<Chunk>();
      c->tr = tile->tr();
      c->ground1 = w.CreateObject("Ground1", tile->tr());
      c->ground2 = w.CreateObject("Ground2", tile->tr());
      return c;
    };
    go->SetActive(true);
    world.Step(1.0f / 60.0f);
  }
  void TearDown() override { world.UnloadScene(); }
  void MoveTo(float x, float z) {
    target->SetPosition({x, 0, z});
    world.Step(1.0f / 60.0f);
  }

  World world;
  Transform* target = nullptr;
  TerrainManager* terrain = nullptr;
};

TEST_F(TerrainTest, BuiltOnceAroundTheOriginWithTheLevelsLook) {
  ASSERT_EQ(terrain->tileCount(), 9);
  EXPECT_TRUE(terrain->navSurface->built());
  EXPECT_EQ(terrain->navSurface->tileCount(), 9);
  EXPECT_EQ(terrain->tile(0)->tr->position(), Vector3(-20, 0, -20));
  EXPECT_EQ(terrain->tile(8)->tr->position(), Vector3(20, 0, 20));
  for (int i = 0; i < 9; ++i) {
    EXPECT_FALSE(terrain->tile(i)->ground1->activeSelf());
    EXPECT_TRUE(terrain->tile(i)->ground2->activeSelf());
  }
  terrain->SetGroundType(Chunk::Types::Ground1);
  EXPECT_TRUE(terrain->tile(4)->ground1->activeSelf());
}

TEST_F(TerrainTest, RecentresOncePerCrossingAndUpdatesTheSurface) {
  MoveTo(19, 0);
  EXPECT_EQ(terrain->recentres(), 0);
  const unsigned v0 = terrain->navSurface->version();
  MoveTo(21, 0);  // index 0 -> 1
  EXPECT_EQ(terrain->recentres(), 1);
  EXPECT_GT(terrain->navSurface->version(), v0);
  // Around index (1, 0) the centres lie at x in {0, 20, 40}, z in {-20, 0, 20}.
  EXPECT_EQ(terrain->tile(0)->tr->position(), Vector3(0, 0, -20));
  EXPECT_EQ(terrain->tile(8)->tr->position(), Vector3(40, 0, 20));
  EXPECT_EQ(terrain->navSurface->tile(8).center, Vector3(40, 0, 20));
  EXPECT_TRUE(terrain->navSurface->IsOnSurface({49, 0, 29}));

  MoveTo(1, 0);    // back to index 0
  MoveTo(-1, 0);   // still index 0: the origin tile spans both sides
  EXPECT_EQ(terrain->recentres(), 2);
  MoveTo(-19, 0);
  MoveTo(-21, 0);  // index -1
  EXPECT_EQ(terrain->recentres(), 3);
  EXPECT_EQ(terrain->centreX(), -1);

  MoveTo(-41, 41);  // x and z cross in the same frame: one move
  EXPECT_EQ(terrain->recentres(), 4);
  EXPECT_EQ(terrain->centreX(), -2);
  EXPECT_EQ(terrain->centreZ(), 2);
}

}  // namespace
