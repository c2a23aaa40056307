// Crates: the drop chance, the break into pieces, reuse from the pool while
// the pieces still fly, and the obstacle a whole crate makes.
#include <array>

#include "encounter_fixture.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"

namespace horde_test {
namespace {

class CrateTest : public EncounterTest {
 protected:
  // Breaks the crate `n` times (placed afresh each time) and counts the drops by kind.
  std::array<int, 3> DropsIn(int n, int rate) {
    // With a single crate in the pool, each placement below reuses the one just broken, so
    // breaking and pooling are exercised n times over.
    MakeCrates(1, rate);
    std::array<int, 3> kinds{};
    for (int i = 0; i < n; ++i) {
      Crate* c = PlaceCrate({40, 0, 40});
      c->damageable->GetDamage(0, false, HitSources::Source::Kunai);  // any hit breaks a crate
      Collectable* drops[3] = {c->magnet(), c->healthPickup(), c->bomb()};
      for (int k = 0; k < 3; ++k) {
        kinds[static_cast<std::size_t>(k)] += Lying(drops[k]);
        // Put away before the next round; a drop left lying would be counted again on the
        // following break.
        drops[k]->gameObject()->SetActive(false);
      }
    }
    return kinds;
  }
};

TEST_F(CrateTest, TheDropRateIsTheChanceInAHundredPlusOne) {
  struct Case {
    int rate, breaks, least, most;
  };
  // Seeded: the counts are the same on every run; the bounds are those of the chance.
  for (const Case& c : {Case{-1, 1000, 0, 0}, Case{0, 2000, 5, 45}, Case{99, 300, 300, 300}, Case{100, 300, 300, 300}}) {
    const std::array<int, 3> kinds = DropsIn(c.breaks, c.rate);
    // With dropRate 0 the chance is 1 in 100, so 2000 breaks should give about 20 drops, within 5
    // to 45. At -1 it is 0 in 100 and at 99 it is certain. The total for 100 stays at 300, so a
    // break never yields two drops.
    const int total = kinds[0] + kinds[1] + kinds[2];
    EXPECT_GE(total, c.least) << "dropRate " << c.rate;
    EXPECT_LE(total, c.most) << "dropRate " << c.rate;
    // Empties the pool and the counters, so the next rate starts with its own single crate.
    spawner->crateClass = CrateClass{};
  }
  // Every break drops something at rate 99, so 900 breaks should give about 300 of each kind, and
  // the bounds allow 60 either way.
  const std::array<int, 3> kinds = DropsIn(900, 99);
  for (int k : kinds) {
    EXPECT_GT(k, 240) << "magnet, health and bomb equally likely";
    EXPECT_LT(k, 360);
  }
}

TEST_F(CrateTest, ABreakScattersThePiecesFreesTheCrateAndHidesItLater) {
  // A rate of -1 rules out drops, which leaves only the break itself to watch.
  MakeCrates(1, -1);
  Crate* c = PlaceCrate({6, 0, 0});
  EXPECT_TRUE(c->col->enabled());
  EXPECT_TRUE(c->obs->enabled());
  EXPECT_TRUE(c->agent->enabled());
  c->Break();
  EXPECT_TRUE(c->broken());
  EXPECT_FALSE(c->col->enabled());
  EXPECT_FALSE(c->obs->enabled());
  EXPECT_FALSE(c->agent->enabled());
  EXPECT_FALSE(c->box->activeSelf());
  EXPECT_TRUE(c->boxBroken->activeSelf());
  EXPECT_EQ(spawner->crateClass.availableCrates.size(), 1u) << "back in the pool at once";
  EXPECT_TRUE(spawner->crateClass.activeCrates.empty());
  EXPECT_EQ(spawner->crateClass.broken, 1);
  c->Break();
  EXPECT_EQ(spawner->crateClass.broken, 1) << "a broken crate ignores hits";
  StepSeconds(0.5f);
  float spread = 0.0f;
  // pos holds each piece's place in the whole crate, so this sums how far the pieces have flown;
  // the check is on their average.
  for (std::size_t i = 0; i < c->parts.size(); ++i) spread += Vector3::Distance(c->parts[i]->localPosition, c->pos[i]);
  EXPECT_GT(spread / static_cast<float>(c->parts.size()), 1.0f) << "the pieces burst apart";
  // 1.6 s after the break in all, by which time the delayed hide has run.
  StepSeconds(1.1f);
  EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(CrateTest, ACrateTakenAgainWithinTheDelayStaysWholeAndHittable) {
  MakeCrates(1, -1);
  Crate* c = PlaceCrate({6, 0, 0});
  c->Break();
  StepSeconds(0.5f);
  Crate* again = PlaceCrate({-6, 0, 3});
  ASSERT_EQ(again, c);
  // 2 s after the break, later than the 1.6 s by which the test above finds a broken crate hidden,
  // so the old hide has had its chance to act on the reused crate.
  StepSeconds(1.5f);
  EXPECT_TRUE(c->gameObject()->activeSelf()) << "the old delayed hide finds it whole";
  EXPECT_TRUE(c->box->activeSelf());
  EXPECT_FALSE(c->boxBroken->activeSelf());
  EXPECT_TRUE(c->col->enabled());
  for (std::size_t i = 0; i < c->parts.size(); ++i) EXPECT_EQ(c->parts[i]->localPosition, c->pos[i]) << "reassembled";
  c->damageable->GetDamage(1, false, HitSources::Source::Kunai);
  EXPECT_TRUE(c->broken());
}

TEST_F(CrateTest, AWholeCrateStandsInTheHordesWay) {
  MakeCrates(1, -1);
  // Placed on the straight line from the enemy at z = 10 to the player at the origin, so the enemy
  // cannot arrive without a detour.
  PlaceCrate({0, 0, 5});
  Enemy* e = SpawnEnemy({0, 0, 10});
  float nearestX = 0.0f;
  for (int i = 0; i < 240; ++i) {
    Step();
    const Vector3 p = e->tr->position();
    // Despite its name this keeps the widest sidestep, taken only while the enemy is level with
    // the crate, between z = 4 and z = 6.
    if (p.z > 4.0f && p.z < 6.0f) nearestX = std::max(nearestX, std::fabs(p.x));
    EXPECT_FALSE(std::fabs(p.x) < 0.7f && std::fabs(p.z - 5.0f) < 0.7f) << "never inside the crate";
  }
  EXPECT_GT(nearestX, 0.7f) << "it walked round the crate";
  EXPECT_LT(Vector3::Distance(e->tr->position(), player->tr->position()), 2.5f) << "and reached the player";
}

}  // namespace
}  // namespace horde_test
