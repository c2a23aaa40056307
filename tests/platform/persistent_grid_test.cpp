#include "platform/physics/persistent_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace platform;

namespace {

using CellRange = PersistentGrid::CellRange;

std::vector<std::uint32_t> Found(const PersistentGrid& grid, const CellRange& r) {
  std::vector<std::uint32_t> out;
  grid.ForEach(r, [&](std::uint32_t item) { out.push_back(item); });
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool Meets(const CellRange& a, const CellRange& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

// Items come by the thousand and leave again (a field of pickups swept up):
// the table grows and shrinks with them, and every lookup on the way finds
// exactly the items whose cells it covers, negative cells included.
TEST(PersistentGridTest, LookupsFindExactlyTheItemsOfTheirCellsWhileTheTableGrowsAndShrinks) {
  PersistentGrid grid;
  grid.Reset(2.0f);
  grid.Reserve(64);
  std::uint32_t seed = 3;
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  std::vector<CellRange> cells;
  for (std::uint32_t i = 0; i < 3000; ++i) {
    const int x = next(80) - 40, z = next(80) - 40;
    cells.push_back({x, z, x + next(2), z + next(2)});
    grid.Add(i, cells.back());
  }
  std::vector<bool> in(cells.size(), true);
  auto check = [&] {
    for (int q = 0; q < 40; ++q) {
      const int x = next(90) - 45, z = next(90) - 45;
      const CellRange r{x, z, x + next(6), z + next(6)};
      std::vector<std::uint32_t> expect;
      for (std::uint32_t i = 0; i < cells.size(); ++i)
        if (in[i] && Meets(cells[i], r)) expect.push_back(i);
      ASSERT_EQ(Found(grid, r), expect);
    }
  };
  check();
  for (std::uint32_t i = 0; i < cells.size(); ++i)
    if (i % 20 != 0) {
      grid.Remove(i, cells[i]);
      in[i] = false;
    }
  check();
  // The freed nodes serve new items.
  for (std::uint32_t i = 1; i < 400; i += 20) {
    grid.Add(i, cells[i]);
    in[i] = true;
  }
  check();
  EXPECT_EQ(PersistentGrid::CellIndex(-0.5f, 1.0f), -1);
  EXPECT_EQ(PersistentGrid::CellIndex(3.99f, 0.25f), 0);
  EXPECT_EQ(PersistentGrid::CellIndex(1e30f, 1.0f), 1000000000);
}

}  // namespace
