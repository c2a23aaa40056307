// The pilot heads for the nearest lying gem, the very one a look at every gem
// on the ground would pick, however many lie about and whichever have flown.
#include <gtest/gtest.h>

#include <random>

#include "app/autopilot.h"
#include "encounters/horde_fixture.h"

namespace horde_test {
namespace {

class AutopilotGemTest : public HordeTest {
 protected:
  void Lay(Vector3 where) {
    Experience* g = Experience::Reserve(*world, nullptr, 1.0f);
    g->tr->SetPosition(where);
    g->Drop();
  }
  // Where a walk over every lying gem within the pilot's reach would steer.
  Vector2 ByWalk(Vector3 self) const {
    float best = 30.0f;
    Vector3 pull{};
    for (const Experience* g : gm->activeXPList) {
      const Vector3 p = g->tr->position();
      const Vector3 d{p.x - self.x, 0.0f, p.z - self.z};
      const float dist = d.magnitude();
      if (dist < best && dist > 1e-3f) {
        best = dist;
        pull = d / dist;
      }
    }
    const Vector3 n = pull.normalized();
    return {n.x, n.z};
  }
};

TEST_F(AutopilotGemTest, HeadsForTheNearestLyingGemAsAWalkOverAllWouldFind) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> coord(-70.0f, 70.0f);
  for (int i = 0; i < 400; ++i) Lay({coord(rng), 0.0f, coord(rng)});
  Lay({5, 0, 5});
  Lay({5, 0, 5});  // two on one spot
  const Autopilot pilot;
  auto lookAround = [&](const char* when) {
    for (int q = 0; q < 60; ++q) {
      Vector3 self{coord(rng) * 0.5f, 0.0f, coord(rng) * 0.5f};
      if (q == 0) self = {5, 0, 5};  // standing on two gems: they are not "ahead"
      const Vector2 want = ByWalk(self);
      if (want.x == 0.0f && want.y == 0.0f) continue;  // nothing in reach: the pilot wanders
      const Vector2 got = pilot.Steer(self);
      EXPECT_EQ(got.x, want.x) << when << " at " << self.x << ", " << self.z;
      EXPECT_EQ(got.y, want.y) << when << " at " << self.x << ", " << self.z;
    }
  };
  for (int round = 0; round < 4; ++round) {
    lookAround("lying");
    // Some fly to the player (no longer lying) and come home to the pool; new ones fall.
    for (int k = 0; k < 60 && !gm->activeXPList.empty(); ++k)
      gm->activeXPList[rng() % gm->activeXPList.size()]->Collect();
    Step(5);
    lookAround("some flying");
    Step(40);
    for (int k = 0; k < 30; ++k) Lay({coord(rng), 0.0f, coord(rng)});
  }
}

}  // namespace
}  // namespace horde_test
