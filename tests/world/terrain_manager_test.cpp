// The endless ground: tile indices round toward zero, the grid recentres once
// per crossing and moves the navigation surface's tiles with it.
#include <gtest/gtest.h>

#include "fixture/fresh_contexts.h"
#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation_system.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "world/chunk.h"
#include "world/terrain_manager.h"

using namespace platform;
using namespace swarmfall;

namespace {

// Truncation makes index 0 span both sides of the origin: -19 / 20 = -0.95 becomes 0, where
// rounding down would give -1. The index therefore first changes at 20 units out on either side.
TEST(TerrainManagerTest, TileIndexTruncatesTowardZero) {
  struct Case { float x; int index; };
  const Case cases[] = {{19.0f, 0}, {21.0f, 1}, {1.0f, 0}, {-1.0f, 0}, {-19.0f, 0}, {-21.0f, -1}, {40.0f, 2}};
  for (const Case& c : cases) EXPECT_EQ(TerrainManager::TileIndex(c.x, 20.0f), c.index) << c.x;
}

// The offset is i - (count - 1) / 2 in tiles. With 4 tiles, index 0 gives 0 - 1.5 = -1.5 and no
// tile sits on the centre; with 3, index 1 gives 0.
TEST(TerrainManagerTest, EvenGridCountsCentreOnACorner) {
  EXPECT_FLOAT_EQ(TerrainManager::TileOffset(0, 4), -1.5f);
  EXPECT_FLOAT_EQ(TerrainManager::TileOffset(1, 4), -0.5f);
  EXPECT_FLOAT_EQ(TerrainManager::TileOffset(2, 4), 0.5f);
  EXPECT_FLOAT_EQ(TerrainManager::TileOffset(3, 4), 1.5f);
  EXPECT_FLOAT_EQ(TerrainManager::TileOffset(1, 3), 0.0f);
}

class TerrainTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    world.AddSystem<NavigationSystem>();
    target = world.CreateObject("Player")->tr();
    // The object is created inactive and switched on only after its fields, surface and tile
    // factory are set, so the terrain does not start half configured.
    GameObject* go = world.CreateObject("Terrain", nullptr, false);
    terrain = go->AddComponent<TerrainManager>();
    terrain->chuncksCountX = 3;
    terrain->chuncksCountZ = 3;
    terrain->chunckSize = 20.0f;
    terrain->target = target;
    terrain->looks = {{Color::Hex(0x5B7F3A), Color::Hex(0x4E6E31)}, {Color::Hex(0xA08A5E), Color::Hex(0x8C784F)}};
    terrain->groundType = 1;
    terrain->navSurface = go->AddComponent<NavSurface>();
    // The tiles share the terrain's own list of looks through this pointer, so the list has to
    // live as long as they do.
    const std::vector<GroundLook>* looks = &terrain->looks;
    // Stands in for the real tile builder with the smallest checker, four cells in two rows, which
    // is enough to tell the two shades apart.
    terrain->prefChunck = [looks](World& w, Transform* parent) {
      GameObject* tile = w.CreateObject("Chunk", parent);
      auto* c = tile->AddComponent<Chunk>();
      c->tr = tile->tr();
      c->looks = looks;
      c->cellsPerRow = 2;
      for (int k = 0; k < 4; ++k) c->cells.push_back(w.CreateObject("Cell", tile->tr())->AddComponent<Visual>());
      return c;
    };
    go->SetActive(true);
    world.Step(1.0f / 60.0f);
  }
  void TearDown() override { world.UnloadScene(); }
  // One step follows each move, so a call can show at most one frame's worth of recentring.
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
  // Tiles run from the lowest corner to the highest: with 3 by 3 tiles of 20 units, offsets of -1
  // and +1 put tile 0 at -20 and tile 8 at 20 on both axes.
  EXPECT_EQ(terrain->tile(0)->tr->position(), Vector3(-20, 0, -20));
  EXPECT_EQ(terrain->tile(8)->tr->position(), Vector3(20, 0, 20));
  // A checker in the look's two shades: even squares the colour, odd the mark.
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(terrain->tile(i)->cells[0]->color, terrain->looks[1].color) << i;
    EXPECT_EQ(terrain->tile(i)->cells[1]->color, terrain->looks[1].mark) << i;
    EXPECT_EQ(terrain->tile(i)->cells[3]->color, terrain->looks[1].color) << i;
  }
  terrain->SetGroundType(0);
  EXPECT_EQ(terrain->tile(4)->cells[0]->color, terrain->looks[0].color);
  EXPECT_EQ(terrain->tile(4)->cells[2]->color, terrain->looks[0].mark);
  // A look the terrain does not have leaves the tiles as they are.
  terrain->SetGroundType(7);
  EXPECT_EQ(terrain->tile(4)->look, 0);
  EXPECT_EQ(terrain->tile(4)->cells[0]->color, terrain->looks[0].color);
}

TEST_F(TerrainTest, RecentresOncePerCrossingAndUpdatesTheSurface) {
  // 19 / 20 truncates to 0, so the player is still in the centre tile and nothing may move.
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
  // Tile 8 is centred on (40, 20) and reaches 10 units each way, so (49, 29) lies just inside its
  // far corner, on ground that was not covered before the move.
  EXPECT_TRUE(terrain->navSurface->IsOnSurface({49, 0, 29}));

  // Only the return from index 1 counts as a crossing; the step over x = 0 that follows leaves the
  // total at 2.
  MoveTo(1, 0);    // back to index 0
  MoveTo(-1, 0);   // still index 0: the origin tile spans both sides
  EXPECT_EQ(terrain->recentres(), 2);
  MoveTo(-19, 0);
  MoveTo(-21, 0);  // index -1
  EXPECT_EQ(terrain->recentres(), 3);
  EXPECT_EQ(terrain->centreX(), -1);

  // -41 / 20 = -2.05 truncates to -2 and 41 / 20 = 2.05 to 2.
  MoveTo(-41, 41);  // x and z cross in the same frame: one move
  EXPECT_EQ(terrain->recentres(), 4);
  EXPECT_EQ(terrain->centreX(), -2);
  EXPECT_EQ(terrain->centreZ(), 2);
}

}  // namespace
