// The looks that carry a hit: the recoil of a struck body, the pops of the
// fallen and the glints of gems in flight. None of them may move a body or
// draw from the run's random numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "fixture/fresh_contexts.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/random/random.h"
#include "platform/render/visual.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "world/death_burst.h"
#include "world/hit_effects.h"
#include "world/hit_flash.h"
#include "world/sparkle.h"

using namespace platform;
using namespace swarmfall;

namespace {

// Runs the hit effects frame by frame and checks where they are drawn and when they stop. A fixed
// set of pops and glints is built with the scene; the static calls EnemyDown and GemFlying take
// them in turn, and when all are busy the oldest is taken over. The recoil works differently: a
// HitFlash on a body changes the offset, size and flash of its Visual and then restores them. The
// tests also hold that the body stays put and that the pops leave the run's random numbers alone.
constexpr float kFrame = 1.0f / 60.0f;

class HitEffectsTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    // A fixed seed keeps each test's random numbers the same from run to run.
    Random::InitState(3);
    fx = BuildHitEffects(world);
  }
  void TearDown() override { world.UnloadScene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // Counts the pops whose object is active, which is how a finished one is told from one in play.
  int Playing() const {
    int n = 0;
    for (const DeathBurst* b : fx->deathBursts) n += b->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }

  World world;
  HitEffects* fx = nullptr;
};

TEST_F(HitEffectsTest, KickThrowsTheLookAwayAndSpringsItBackWithoutMovingTheBody) {
  GameObject* body = world.CreateObject("Body");
  body->tr()->SetPosition({4, 0, 2});
  body->tr()->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x: local axes differ from world
  auto* look = body->AddComponent<Visual>();
  look->size = {1, 2, 1};
  look->offset = {0, 1, 0};
  auto* flash = body->AddComponent<HitFlash>();
  flash->visual = look;
  Frames(1);

  // The height of 5 is dropped, leaving world -z. The body is yawed 90 degrees, so that is its
  // local +x: the push must be turned into local axes before it goes into the offset.
  flash->Kick(Vector3{0, 5, -3});  // from above and in front: only the ground direction counts
  // Brings the local offset back into the world; at rest this point is (4, 1, 2).
  const Vector3 drawn = body->tr()->TransformPoint(look->offset);
  EXPECT_NEAR(drawn.x, 4.0f, 1e-4f);
  EXPECT_LT(drawn.z, 2.0f - 0.2f) << "thrown along world -z";
  EXPECT_LT(look->offset.y, 1.0f) << "squashed, feet kept on the ground";
  EXPECT_GT(look->size.x, 1.0f);
  EXPECT_FLOAT_EQ(look->flash, 1.0f);

  Frames(12);  // 0.2 s: past the spring-back and the flash
  // Compared exactly: the rest values must come back as they were, or repeated hits would slowly
  // shift or deform the look.
  EXPECT_EQ(look->offset, (Vector3{0, 1, 0}));
  EXPECT_EQ(look->size, (Vector3{1, 2, 1}));
  EXPECT_FLOAT_EQ(look->flash, 0.0f);
  EXPECT_EQ(body->tr()->position(), (Vector3{4, 0, 2})) << "the body itself never moves";

  Frames(30);  // long at rest: the frame has been passing it by
  flash->Flash();
  Frames(1);
  EXPECT_GT(look->flash, 0.0f);
  EXPECT_LT(look->flash, 1.0f) << "a later hit fades again from the next frame";
  Frames(12);
  EXPECT_FLOAT_EQ(look->flash, 0.0f);
}

TEST_F(HitEffectsTest, PopsTakeThePoolInTurnAndHideWhenDone) {
  const std::uint64_t draws = Random::draws();
  // Call i takes slot i modulo the pool size, so the five extra calls replace slots 0 to 4. Slot 0
  // ends with the pop whose x equals kDeathBursts.
  for (int i = 0; i < HitEffects::kDeathBursts + 5; ++i) HitEffects::EnemyDown({float(i), 0, 0}, Color::red());
  EXPECT_EQ(Playing(), HitEffects::kDeathBursts) << "a horde dying at once costs a fixed set of looks";
  EXPECT_EQ(fx->deathBursts[0]->transform()->position(), (Vector3{float(HitEffects::kDeathBursts), 0, 0}))
      << "the oldest pop is the one reused";
  Frames(30);  // 0.5 s
  EXPECT_EQ(Playing(), 0);
  EXPECT_EQ(Random::draws(), draws) << "effects never touch the run's random numbers";
}

TEST_F(HitEffectsTest, APopsShardsFanOutFromWhereItFellAndTumble) {
  DeathBurst* burst = fx->deathBursts[0];
  burst->Play({2, 0, -1}, Color::red(), 20.0f);
  Frames(6);  // 0.1 s of flight
  const float t = 6 * kFrame;
  for (int i = 0; i < DeathBurst::kShards; ++i) {
    const Transform* shard = burst->shards[static_cast<std::size_t>(i)]->transform();
    // The spokes divide the circle evenly, starting at the 20 degrees passed to Play. As a yaw,
    // angle a points along (sin a, 0, cos a).
    const float a = (20.0f + 360.0f / DeathBurst::kShards * i) * Mathf::Deg2Rad;
    const Vector3 p = shard->localPosition;
    // This is the cross product of the shard's position with its spoke, zero when they lie on one
    // line. The opposite direction would pass too, so the dot product below settles the side.
    EXPECT_NEAR(p.x * std::cos(a) - p.z * std::sin(a), 0.0f, 1e-4f) << "shard " << i << " flies along its own spoke";
    EXPECT_GT(p.x * std::sin(a) + p.z * std::cos(a), 0.0f) << "shard " << i << " flies outward";
    // At t = 0.1 s shard 0 has tumbled 54 degrees and spun 36; each further shard starts 30
    // degrees on in its tumble.
    const Quaternion want = Quaternion::Euler(540.0f * t + 30.0f * i, 360.0f * t, 0.0f);
    const Quaternion got = shard->localRotation;
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(got, want)), 1.0f, 1e-5f) << "shard " << i << " tumbles, then spins";
  }
}

TEST_F(HitEffectsTest, AGlintRidesItsGemAndOnlyThatGemsArrivalStopsIt) {
  GameObject* gems[HitEffects::kSparkles + 1];
  // The bound is inclusive: one gem more than there are glints, so the last has to take over the
  // first gem's.
  for (int i = 0; i <= HitEffects::kSparkles; ++i) {
    gems[i] = world.CreateObject("Gem");
    gems[i]->tr()->SetPosition({float(i), 0, 5});
    HitEffects::GemFlying(gems[i]->tr(), Color::white());
  }
  Sparkle* first = fx->sparkles[0];
  EXPECT_EQ(first->follow, gems[HitEffects::kSparkles]->tr()) << "the last gem took over the oldest glint";
  // Moved after its glint began, so the next frame shows whether the glint follows the gem's
  // ground position at its own height.
  gems[HitEffects::kSparkles]->tr()->SetPosition({-3, 0, 7});
  Frames(1);
  EXPECT_EQ(first->transform()->position(), (Vector3{-3, first->height, 7}));

  // A glint is matched by the gem it follows now, not by the slot it was given, so a late arrival
  // can't stop another gem's glint.
  HitEffects::GemHome(gems[0]->tr());  // its glint moved on: nothing to stop
  EXPECT_TRUE(first->gameObject()->activeSelf());
  HitEffects::GemHome(gems[HitEffects::kSparkles]->tr());
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_TRUE(fx->sparkles[1]->gameObject()->activeSelf());
}

TEST(HitEffectsAbsent, CallsWithoutTheSceneEffectsDoNothing) {
  // A plain TEST without the fixture, so no effects are built; the calls below must return without
  // using the null instance or the null transforms.
  ASSERT_EQ(HitEffects::scr, nullptr);
  HitEffects::EnemyDown({}, Color::white());
  HitEffects::GemFlying(nullptr, Color::white());
  HitEffects::GemHome(nullptr);
  HitEffects::BossLanded({}, 20.0f);
}

}  // namespace
