#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "fixture/fresh_engine_test.h"
#include "platform/navigation/crowd_grid.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation_system.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

using namespace platform;

namespace {

// Sets its agent's velocity every physics step, as the joystick-driven player does.
struct Driver : Component {
  Vector3 v;
  // Clearing this stops the velocity calls without removing the component, which leaves the agent
  // to brake by itself.
  bool on = true;
  void FixedUpdate() override {
    if (on) gameObject()->GetComponent<NavAgent>()->SetVelocity(v);
  }
};

class NavigationTest : public fixture::FreshEngineTest {
 protected:
  void SetUp() override {
    surface = world.CreateObject("ground")->AddComponent<NavSurface>();
    surface->Build({0, 0, 0}, 100, 100);
  }
  NavAgent* Agent(const std::string& name, Vector3 pos) {
    GameObject* go = world.CreateObject(name);
    go->transform.localPosition = pos;
    return go->AddComponent<NavAgent>();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.Step(1.0f / 60);
  }
  static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

  // The world must be declared before the system reference, whose initialiser uses it.
  World world;
  NavigationSystem& nav = world.AddSystem<NavigationSystem>();
  NavSurface* surface = nullptr;
};

TEST_F(NavigationTest, AgentWalksRoundAnObstacleToItsDestination) {
  struct Case {
    const char* what;
    NavObstacle::Shape shape;
    float yaw;
  };
  for (const Case& c : {Case{"disc", NavObstacle::Shape::Disc, 0}, Case{"box", NavObstacle::Shape::Box, 0},
                        Case{"turned box", NavObstacle::Shape::Box, 30}}) {
    SCOPED_TRACE(c.what);
    GameObject* crate = world.CreateObject("crate");
    crate->transform.SetEulerAngles({0, c.yaw, 0});
    auto* obs = crate->AddComponent<NavObstacle>();
    obs->shape = c.shape;
    obs->radius = 2;
    obs->size = {5, 1, 3};
    // Starting 0.05 off the crate's centre line makes the two ways round unequal.
    NavAgent* a = Agent("enemy", {0.05f, 0, -10});
    a->speed = 4;
    ASSERT_TRUE(a->SetDestination({0, 0, 10}));
    float worstPenetration = 0;
    // The straight distance of 20 takes 5 s at speed 4, so 12 s leaves ample time for the detour
    // while still ending the loop if the agent gets stuck.
    for (int f = 0; f < 60 * 12 && a->remainingDistance() > 0.05f; ++f) {
      world.Step(1.0f / 60);
      // How deep the agent's disc reaches into the obstacle, in the obstacle's own axes.
      const Vector3 local = crate->transform.InverseTransformPoint(a->transform()->position());
      float depth;
      if (c.shape == NavObstacle::Shape::Disc) {
        depth = obs->radius + a->radius - std::hypot(local.x, local.z);
      } else {
        // 2.5 and 1.5 are half of the 5 by 3 box, so ox and oz tell how far the centre lies
        // outside it on each axis. At local (2.8, 0) they are 0.3 and 0, and the depth is the
        // radius less 0.3. With the centre inside the box both are 0 and the depth is the full
        // radius.
        const float ox = std::max(0.0f, std::fabs(local.x) - 2.5f), oz = std::max(0.0f, std::fabs(local.z) - 1.5f);
        depth = a->radius - std::hypot(ox, oz);
      }
      worstPenetration = std::max(worstPenetration, depth);
    }
    EXPECT_LT(a->remainingDistance(), 0.05f) << "reached the far side";
    EXPECT_LT(worstPenetration, 0.02f) << "never walked through the obstacle";
    world.Destroy(crate);
    world.Destroy(a->gameObject());
    world.Step(0);
  }
}

TEST_F(NavigationTest, AgentsThatMayNotMoveStayPut) {
  enum Why { Disabled, Stopped, Inactive, OffSurface };
  for (Why why : {Disabled, Stopped, Inactive, OffSurface}) {
    SCOPED_TRACE(why);
    // x = 80 lies beyond the ground's edge at 50.
    const Vector3 start = why == OffSurface ? Vector3{80, 0, 0} : Vector3{3, 0, 3};
    NavAgent* a = Agent("a", start);
    // The destination and velocity are given while the agent is still enabled, so the later switch
    // has to hold back motion that was already under way.
    const bool accepted = a->SetDestination({-20, 0, -20});
    EXPECT_EQ(accepted, why != OffSurface) << "a destination needs an agent on the surface";
    EXPECT_EQ(a->isOnNavMesh(), why != OffSurface);
    a->SetVelocity({5, 0, 0});
    if (why == Disabled) a->SetEnabled(false);
    if (why == Stopped) a->isStopped = true;
    if (why == Inactive) a->gameObject()->SetActive(false);
    Run(1);
    EXPECT_EQ(a->transform()->position(), start);
    if (why == Disabled) {
      EXPECT_FALSE(a->isOnNavMesh());
    }
    world.Destroy(a->gameObject());
    world.Step(0);
  }
}

TEST_F(NavigationTest, SeparationKeepsAgentsApartAndRestingAgentsDoNotYield) {
  // Two agents sent to the same point end up side by side, not on top of each other.
  NavAgent* a = Agent("a", {-3, 0, 0.1f});
  NavAgent* b = Agent("b", {3, 0, -0.1f});
  a->SetDestination({0, 0, 0});
  b->SetDestination({0, 0, 0});
  float closest = 100;
  for (int f = 0; f < 180; ++f) {
    world.Step(1.0f / 60);
    closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
  }
  // A brief overlap of up to 5% of the summed radii is allowed while the two push apart.
  EXPECT_GT(closest, 0.95f * (a->radius + b->radius));

  // An agent at rest without a destination is walked round, never shoved.
  NavAgent* idle = Agent("idle", {10, 0, 0});
  NavAgent* walker = Agent("walker", {10, 0, -6});
  // The target is the very spot the idle agent occupies, so the walker can never quite arrive. The
  // idle one must keep its exact position, compared without tolerance.
  walker->SetDestination({10, 0, 0});
  Run(4);
  EXPECT_EQ(idle->transform()->position(), (Vector3{10, 0, 0}));
  EXPECT_GT(Flat(walker->transform()->position(), idle->transform()->position()), 0.95f);
}

TEST_F(NavigationTest, VelocitySetEachPhysicsStepMovesExactlyThenBrakesAndTurns) {
  NavAgent* player = Agent("player", {0, 0, 0});
  player->angularSpeed = 720;
  player->acceleration = 20;
  auto* drive = player->gameObject()->AddComponent<Driver>();
  // One second at 6 units/s should cover 6 units. Turning 90° at 720° per second takes only an
  // eighth of a second, so the agent faces its course well before the check.
  drive->v = {6, 0, 0};
  Run(1);
  const float x = player->transform()->position().x;
  EXPECT_NEAR(x, 6.0f, 0.15f) << "no braking between the physics steps that set it";
  EXPECT_NEAR(player->transform()->eulerAngles().y, 90.0f, 0.5f) << "faces where it moves";
  drive->on = false;
  Run(1);
  EXPECT_EQ(player->velocity(), Vector3{}) << "brakes to rest once nobody sets it";
  // With v = 6 and a = 20 this is 36 / 40 = 0.9 units, covered in 0.3 s, so the agent has long
  // been at rest after the second that was run.
  EXPECT_NEAR(player->transform()->position().x - x, 0.9f, 0.2f) << "about v² / 2a of braking";
}

TEST_F(NavigationTest, SurfaceEdgesHoldAgentsAndTileUpdatesMoveTheWalkableArea) {
  // The tiles span x from -10 to 10 and from 10 to 30 and meet at x = 10. Unchecked, the agent
  // would get from 25 to 45 in two seconds.
  surface->Build({{{0, 0, 0}, 20, 20, true}, {{20, 0, 0}, 20, 20, true}});
  NavAgent* a = Agent("a", {25, 0, 0});
  auto* drive = a->gameObject()->AddComponent<Driver>();
  drive->v = {10, 0, 0};
  Run(2);
  EXPECT_NEAR(a->transform()->position().x, 30.0f, 1e-3f) << "held at the outer edge";
  EXPECT_TRUE(a->isOnNavMesh());

  // The ground recentres: the second tile jumps to the other side of the first.
  const unsigned before = surface->version();
  // Tile 1 now covers x from -30 to -10, which leaves nothing under the agent at 30. No step is
  // run before the checks, so the queries must see the new layout immediately.
  surface->UpdateTile(1, {-20, 0, 0});
  EXPECT_GT(surface->version(), before);
  EXPECT_FALSE(a->isOnNavMesh()) << "its ground has gone";
  EXPECT_TRUE(nav.IsOnSurface({-25, 0, 0}));
  EXPECT_FALSE(nav.IsOnSurface({-25, 5, 0})) << "too far above the ground";
  // Tile 0 stays where it is and only loses its walkable state, which is enough to take the origin
  // off the surface.
  surface->SetWalkable(0, false);
  EXPECT_FALSE(nav.IsOnSurface({0, 0, 0}));
}

// A pooled enemy sits under its pool's object: it faces where it moves in the
// world, and notices when it or its parent is turned by something else.
TEST_F(NavigationTest, AnAgentUnderATurnedParentFacesWhereItMovesInTheWorld) {
  GameObject* pool = world.CreateObject("pool");
  pool->transform.localRotation = Quaternion::Euler(0, 90, 0);
  NavAgent* a = Agent("a", {0, 0, 0});
  a->transform()->SetParent(&pool->transform);
  a->angularSpeed = 720;
  auto* drive = a->gameObject()->AddComponent<Driver>();
  drive->v = {0, 0, 6};
  auto heading = [&] { return a->transform()->eulerAngles().y; };
  Run(0.5f);
  EXPECT_NEAR(heading(), 0.0f, 0.5f) << "world forward along its way, whatever the parent's turn";
  for (Transform* turned : {&pool->transform, a->transform()}) {
    turned->Rotate({0, 120, 0});
    world.Step(1.0f / 60);
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(heading(), 0.0f)), 100.0f) << "one step turns it 12° at most";
    Run(0.5f);
    EXPECT_NEAR(Mathf::DeltaAngle(heading(), 0.0f), 0.0f, 0.5f) << "turned back to its way";
  }
}

// A horde asks for the same destination once per agent: the answer repeated
// must follow every change of the ground (tiles moved, switched off, the
// height tolerance) and the tile the asker starts from.
TEST_F(NavigationTest, TheSameDestinationAskedAgainFollowsTheGround) {
  surface->Build({{{0, 0, 0}, 20, 20, true}, {{20, 3, 0}, 20, 20, true}});
  const Vector3 p{35, 0, 40};
  auto closest = [&](std::size_t& hint) {
    Vector3 q{};
    EXPECT_TRUE(surface->ClosestPoint(p, q, hint));
    return q;
  };
  std::size_t hint = 0;
  const Vector3 first = closest(hint);
  EXPECT_EQ(first, Vector3(30, 3, 10));
  std::size_t again = 0;
  EXPECT_EQ(closest(again), first);
  surface->UpdateTile(1, {20, 3, 30});
  EXPECT_EQ(closest(hint), Vector3(30, 3, 40)) << "the tile moved under it";
  surface->SetWalkable(1, false);
  EXPECT_EQ(closest(hint), Vector3(10, 0, 10)) << "its tile switched off";
  // Over a tile: the height comes from the tile the hint finds first, within the tolerance.
  surface->Build({{{0, 0, 0}, 20, 20, true}, {{0, 1, 0}, 20, 20, true}});
  std::size_t h0 = 0, h1 = 1;
  Vector3 q{};
  EXPECT_TRUE(surface->ClosestPoint({2, 0.5f, 2}, q, h0));
  EXPECT_EQ(q.y, 0.0f);
  EXPECT_TRUE(surface->ClosestPoint({2, 0.5f, 2}, q, h1));
  EXPECT_EQ(q.y, 1.0f) << "another asker's hint";
  surface->heightTolerance = 0.1f;
  h1 = 1;
  EXPECT_TRUE(surface->ClosestPoint({2, 0.5f, 2}, q, h1));
  EXPECT_EQ(q, Vector3(2, 0, 2)) << "too far from both tiles now: the first of the two nearest points";
}

}  // namespace

// The crowd grid's neighbour search against every pair: each pair closer than
// the reach is met exactly once, from its earlier item, in layouts that make
// the grid packed, thin, wide (cells grown past the cap), a single row or
// column, and stacked on one spot. Obstacle marks reach every cell their rectangle
// covers, in the order they were marked.
TEST(CrowdGridTest, NeighbourSearchMeetsEveryClosePairOnceAndMarksReachTheirCells) {
  struct Layout {
    const char* name;
    float spreadX, spreadZ;
    int count;
  };
  // Packed (few cells per item: a table of cells) and thin (rows only) crowds alike.
  const Layout layouts[] = {{"packed cluster", 6, 6, 300}, {"thin spread", 60, 60, 150}, {"wide", 4000, 3000, 200},
                            {"packed row", 80, 0, 120},    {"thin row", 400, 0, 40},     {"thin column", 0, 400, 40},
                            {"one spot", 0, 0, 40}};
  const float reach = 1.3f;
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    CrowdGrid grid;
    grid.Begin(reach);
    std::uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < l.count; ++i)
      grid.Add({(next() - 0.5f) * l.spreadX, (next() - 0.5f) * l.spreadZ, 0.4f, 0, 0, static_cast<std::uint32_t>(i)});
    grid.Finish();
    const std::vector<CrowdGrid::Item>& items = grid.items();
    ASSERT_EQ(items.size(), static_cast<std::size_t>(l.count));
    std::vector<int> met(items.size() * items.size(), 0);
    for (std::uint32_t k = 0; k < items.size(); ++k) {
      grid.ForEachAfter(k, reach, [&](std::uint32_t b, std::uint32_t e) {
        for (std::uint32_t m = b; m < e; ++m) {
          ASSERT_GT(m, k);
          ++met[k * items.size() + m];
        }
      });
    }
    int close = 0;
    for (std::size_t a = 0; a < items.size(); ++a)
      for (std::size_t b = a + 1; b < items.size(); ++b) {
        const float dx = items[a].x - items[b].x, dz = items[a].z - items[b].z;
        const int seen = met[a * items.size() + b];
        EXPECT_LE(seen, 1) << a << " " << b;
        if (dx * dx + dz * dz < reach * reach) {
          ++close;
          EXPECT_EQ(seen, 1) << "missed " << a << " " << b;
        }
      }
    if (l.spreadX * l.spreadZ < 4000 && l.count > 100) {
      EXPECT_GT(close, 0);
    }

    // Marks: rectangles round some items; every point inside one lists it, once, in marking order.
    struct Rect {
      float x0, z0, x1, z1;
    };
    std::vector<Rect> rects;
    for (std::size_t k = 0; k < items.size(); k += 7) {
      const float h = 0.5f + next() * 3.0f;
      rects.push_back({items[k].x - h, items[k].z - h, items[k].x + h, items[k].z + h});
      grid.Mark(rects.back().x0, rects.back().z0, rects.back().x1, rects.back().z1,
                static_cast<std::uint32_t>(rects.size() - 1));
    }
    grid.Mark(1e7f, 1e7f, 1e7f + 1, 1e7f + 1, 999);  // far outside the crowd: never listed
    grid.FinishMarks();
    for (int q = 0; q < 400; ++q) {
      const Rect& r = rects[static_cast<std::size_t>(q) % rects.size()];
      const float x = r.x0 + (r.x1 - r.x0) * next(), z = r.z0 + (r.z1 - r.z0) * next();
      std::vector<std::uint32_t> ids;
      grid.ForEachMark(x, z, [&](std::uint32_t id) { ids.push_back(id); });
      EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
      EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
      EXPECT_EQ(std::find(ids.begin(), ids.end(), 999u), ids.end());
      for (std::size_t id = 0; id < rects.size(); ++id) {
        const Rect& o = rects[id];
        if (x >= o.x0 && x <= o.x1 && z >= o.z0 && z <= o.z1) {
          EXPECT_NE(std::find(ids.begin(), ids.end(), static_cast<std::uint32_t>(id)), ids.end()) << id;
        }
      }
    }
  }
}
