#include "platform/physics/persistent_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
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

// Items come by the thousand, a third of them crowding a few cells, and leave
// again (a field of pickups swept up): the table grows and shrinks with them,
// and every lookup on the way finds exactly the items whose cells it covers,
// negative cells included.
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
  std::vector<std::uint32_t> handles;
  for (std::uint32_t i = 0; i < 3000; ++i) {
    // Most in a few crowded cells, the rest spread out.
    const int x = i % 3 ? next(80) - 40 : next(3), z = i % 3 ? next(80) - 40 : next(3);
    cells.push_back({x, z, x + next(2), z + next(2)});
    handles.push_back(grid.Add(i, cells.back()));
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
      grid.Remove(handles[i]);
      in[i] = false;
    }
  check();
  // The freed nodes serve new items.
  for (std::uint32_t i = 1; i < 400; i += 20) {
    handles[i] = grid.Add(i, cells[i]);
    in[i] = true;
  }
  check();
  EXPECT_EQ(PersistentGrid::CellIndex(-0.5f, 1.0f), -1);
  EXPECT_EQ(PersistentGrid::CellIndex(3.99f, 0.25f), 0);
  EXPECT_EQ(PersistentGrid::CellIndex(1e30f, 1.0f), 1000000000);
}

// StillIn answers what Cells would, without the floors: exactly for the
// ground a game plays on (cell edges, both sides of zero), and never a wrong
// yes far away or for broken coordinates.
TEST(PersistentGridTest, StillInAgreesWithCells) {
  PersistentGrid grid;
  grid.Reset(4.0f);
  std::uint32_t seed = 11;
  auto next = [&seed](float span) {
    seed = seed * 1664525u + 1013904223u;
    return (static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f) * span;
  };
  const float edges[] = {0.0f, -0.0f, 4.0f, -4.0f, 3.9999998f, -4.0000005f, 1e-30f, -1e-30f};
  for (int i = 0; i < 20000; ++i) {
    const float span = i % 4 == 0 ? 1e9f : 200.0f;
    float x = next(span), z = next(span);
    if (i % 7 == 0) x = edges[static_cast<std::size_t>(i / 7) % 8];
    const CellRange was = grid.Cells(x, z, x + 1.5f, z + 1.5f);
    const float dx = next(i % 3 ? 0.5f : 9.0f), dz = next(0.5f);
    const CellRange now = grid.Cells(x + dx, z + dz, x + dx + 1.5f, z + dz + 1.5f);
    const bool still = grid.StillIn(was, x + dx, z + dz, x + dx + 1.5f, z + dz + 1.5f);
    if (still) {
      ASSERT_EQ(now, was) << x << " " << z << " " << dx << " " << dz;
    }
    if (span < 1e6f) {
      ASSERT_EQ(still, now == was) << x << " " << z << " " << dx << " " << dz;
    }
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(grid.StillIn(grid.Cells(0, 0, 1, 1), nan, 0, 1, 1));
}

}  // namespace
