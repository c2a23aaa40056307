// The point grid answers "what lies near here" exactly like a walk over every
// item would, through adds, removals and handles coming back.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "platform/physics/point_grid.h"

using platform::PointGrid;

namespace {

struct Point {
  float x, z;
};

TEST(PointGridTest, ARectangleSeesEveryItemInsideItOnceAndNoneRemoved) {
  PointGrid<int> grid(4.0f);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> coord(-60.0f, 60.0f);
  std::map<int, Point> live;                      // item -> where it lies
  std::map<int, PointGrid<int>::Handle> handles;  // item -> its handle
  int next = 0;
  for (int round = 0; round < 40; ++round) {
    // Some come, some go: freed handles are handed out again.
    for (int i = 0; i < 30; ++i) {
      // Cell edges, negative zero and the same point twice included.
      Point p{coord(rng), coord(rng)};
      if (i == 0) p = {-0.0f, 8.0f};
      if (i == 1) p = {-4.0f, -4.0f};
      if (i == 2 && !live.empty()) p = live.begin()->second;
      live[next] = p;
      handles[next] = grid.Add(next, p.x, p.z);
      ++next;
    }
    for (int i = 0; i < 20 && !live.empty(); ++i) {
      auto it = live.begin();
      std::advance(it, static_cast<long>(rng() % live.size()));
      grid.Remove(handles[it->first]);
      handles.erase(it->first);
      live.erase(it);
    }
    ASSERT_EQ(grid.size(), live.size());
    for (int q = 0; q < 5; ++q) {
      const float x0 = coord(rng), z0 = coord(rng);
      const float x1 = x0 + static_cast<float>(rng() % 40), z1 = z0 + static_cast<float>(rng() % 40);
      std::map<int, int> seen;
      grid.ForEachIn(x0, z0, x1, z1, [&](int item, float x, float z) {
        ++seen[item];
        ASSERT_TRUE(live.count(item)) << "item " << item << " was removed";
        EXPECT_EQ(x, live[item].x);
        EXPECT_EQ(z, live[item].z);
      });
      for (const auto& [item, p] : live) {
        const bool inside = p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1;
        if (inside || seen.count(item)) {
          EXPECT_EQ(seen[item], 1) << "item " << item << " at " << p.x << ", " << p.z;
        }
      }
    }
  }
  grid.Remove(handles.begin()->second);
  grid.Remove(handles.begin()->second);  // twice: the second does nothing
  EXPECT_EQ(grid.size(), live.size() - 1);
  grid.Clear();
  int any = 0;
  grid.ForEachIn(-100, -100, 100, 100, [&](int, float, float) { ++any; });
  EXPECT_EQ(any, 0);
  EXPECT_EQ(grid.size(), 0u);
}

}  // namespace
