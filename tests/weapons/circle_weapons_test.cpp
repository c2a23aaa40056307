// The orbiting circles: rings handed out in order of purchase, the ring's
// spacing and turn, Circle3's tumble, pause, hits per copy, evolution, and a
// run with all five restored from the save file.
#include "weapons_fixture.h"

#include <cmath>

#include "session/save_data.h"
#include "session/save_file.h"
#include "weapons/circle_weapon.h"
#include "weapons/circle_weapon_manager.h"
#include "world/spinner.h"

namespace weapons_test {
namespace {

// Drives the circle managers through the roster and checks what the scene shows: where the copies
// stand around the player, how they turn and tumble, and how much health a target loses. SetUp
// starts a run and switches the kunai off, so the health a target loses comes from circles alone.
// Where a test needs known numbers it edits levelStats rows before LevelUp, because the purchase
// puts row 0 into play and each rise the next row. After that the world is stepped by frames or
// seconds and positions are compared. The last test writes a save, rebuilds the scene from it and
// starts that run.
CircleWeaponManager* CircleManager(WeaponManager& r, int k) {
  Manager* const m[] = {r.circleWeaponManager1, r.circleWeaponManager2, r.circleWeaponManager3,
                        r.circleWeaponManager4, r.circleWeaponManager5};
  // k counts from 1, so Circle3 is m[2]; it has to stay within 1 to 5.
  return static_cast<CircleWeaponManager*>(m[k - 1]);
}

// Keeps the order of prefsCircle, which is also the order round the ring: the spacing test expects
// copy i at i steps from copy 0.
std::vector<CircleWeapon*> Shown(const CircleWeaponManager& m) {
  std::vector<CircleWeapon*> out;
  for (CircleWeapon* c : m.prefsCircle)
    if (c->gameObject()->activeSelf()) out.push_back(c);
  return out;
}

class CircleWeaponsTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    StartRun();
    roster().kunaiManager->gameObject()->SetActive(false);  // only the circles hurt here
  }
  float Distance(const CircleWeapon* c) const {
    const Vector3 d = c->tr->position() - scene.player->tr->position();
    return Vector3{d.x, 0, d.z}.magnitude();
  }
  float Bearing(const CircleWeapon* c) const {
    const Vector3 d = c->tr->position() - scene.player->tr->position();
    // With x first, the angle is a yaw: 0 along +z and 90 along +x. An offset of (-1, 0, 0) gives
    // -90, which the next line turns into 270.
    const float a = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    return a < 0 ? a + 360.0f : a;
  }
};

TEST_F(CircleWeaponsTest, EachOneBoughtOrbitsOneRingFurtherOutWhicheverItIs) {
  const float gap = roster().circleGap;
  // Purchase order differs from the circles' numbers on purpose of the check: Circle3 gets ring 1,
  // Circle1 ring 2 and Circle5 ring 3.
  const int order[] = {3, 1, 5};
  for (int k = 0; k < 3; ++k) CircleManager(roster(), order[k])->LevelUp();
  for (int k = 0; k < 3; ++k) {
    CircleWeaponManager* m = CircleManager(roster(), order[k]);
    EXPECT_FLOAT_EQ(m->circle->gap, gap * static_cast<float>(k + 1)) << "Circle" << order[k];
    for (CircleWeapon* c : Shown(*m)) EXPECT_NEAR(Distance(c), gap * static_cast<float>(k + 1), 1e-3f);
  }
  EXPECT_EQ(roster().circles.size(), 3u);
}

TEST_F(CircleWeaponsTest, MoreCopiesSpreadEvenlyAndTheRingTurnsAtItsSpeed) {
  CircleWeaponManager* m = CircleManager(roster(), 2);
  m->levelStats[0].count = 2;
  m->levelStats[1].count = 3;
  m->levelStats[1].rotationSpeed = 90.0f;
  m->LevelUp();
  ASSERT_EQ(Shown(*m).size(), 2u);
  // Adding 360 before fmod brings the difference into [0, 360): bearings of 10 and 190 give -180,
  // which becomes 180.
  EXPECT_NEAR(std::fmod(Bearing(Shown(*m)[1]) - Bearing(Shown(*m)[0]) + 360.0f, 360.0f), 180.0f, 0.05f);
  m->LevelUp();
  const std::vector<CircleWeapon*> three = Shown(*m);
  ASSERT_EQ(three.size(), 3u);
  for (int i = 1; i < 3; ++i)
    EXPECT_NEAR(std::fmod(Bearing(three[static_cast<std::size_t>(i)]) - Bearing(three[0]) + 360.0f, 360.0f),
                120.0f * static_cast<float>(i), 0.05f);
  const float start = Bearing(three[0]);
  StepSeconds(1.0f);
  EXPECT_NEAR(std::fmod(Bearing(three[0]) - start + 360.0f, 360.0f), 90.0f, 1.5f) << "90 degrees a second";
  // The blades spin faster on a wider or quicker ring: with a gap of 2 the factor on animSpeed is
  // 2 * 90 / 1000 = 0.18.
  for (Spinner* s : three[0]->animators)
    EXPECT_FLOAT_EQ(s->speed, three[0]->animSpeed * m->circle->gap * 90.0f / 1000.0f);
}

TEST_F(CircleWeaponsTest, OnlyCircleThreeTumblesAndPauseHoldsRingAndSpin) {
  CircleWeaponManager* tumbling = CircleManager(roster(), 3);
  CircleWeaponManager* plain = CircleManager(roster(), 4);
  tumbling->LevelUp();
  plain->LevelUp();
  CircleWeapon* t = Shown(*tumbling)[0];
  CircleWeapon* p = Shown(*plain)[0];
  const Quaternion t0 = t->pivot->localRotation, p0 = p->pivot->localRotation;
  // 0.3 s at 300 degrees a second is 90 degrees. Angle reports at most 180, so a step of 0.8 s
  // would turn 240 and read as 120.
  StepSeconds(0.3f);
  EXPECT_NEAR(Quaternion::Angle(t0, t->pivot->localRotation), 90.0f, 2.0f) << "300 degrees a second";
  EXPECT_NEAR(Quaternion::Angle(p0, p->pivot->localRotation), 0.0f, 1e-3f);

  scene.gameManager->Pause(true);
  // This paused frame runs before the baseline is read, so the check covers only the frames after
  // it.
  Step();
  const float at = Bearing(t);
  const Quaternion held = t->pivot->localRotation;
  StepSeconds(0.5f);
  EXPECT_NEAR(Bearing(t), at, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(held, t->pivot->localRotation), 0.0f, 1e-3f);
  for (Spinner* s : t->animators) EXPECT_FALSE(s->enabled());
  scene.gameManager->Pause(false);
  Step();
  for (Spinner* s : p->animators) EXPECT_TRUE(s->enabled()) << "they resume together";
}

TEST_F(CircleWeaponsTest, ATargetTouchedByTwoCopiesTakesTwoHitsAndEvolvingChangesEveryCopy) {
  CircleWeaponManager* m = CircleManager(roster(), 1);
  m->levelStats[0].count = 2;
  m->levelStats[0].rotationSpeed = 180.0f;
  m->LevelUp();
  // A target on the ring, a quarter turn ahead: the copies sweep through it
  // 0.5 s and 1.5 s later, at 180 degrees a second.
  const CircleWeapon* first = Shown(*m)[0];
  // Turning the offset keeps its length, so the target stands on the ring: (0, 0, g) becomes (g,
  // 0, 0).
  Enemy* e = Target(Quaternion::Euler(0, 90, 0) * (first->tr->position() - scene.player->tr->position()), 1000);
  // 1.0 s lies between the two passes, and the 1.7 s reached below lies before the first copy
  // returns at 2.5 s.
  StepSeconds(1.0f);
  EXPECT_EQ(e->currentHealth(), 1000 - m->currentStats.damage);
  StepSeconds(0.7f);
  EXPECT_EQ(e->currentHealth(), 1000 - 2 * m->currentStats.damage);
  EXPECT_EQ(HitSources::Dealt(HitSources::Source::Circle1), 2L * m->currentStats.damage);

  LevelUp(m, 4);
  ASSERT_TRUE(m->max);
  m->LevelUp();
  EXPECT_TRUE(m->evolved) << "no partner module: it evolves by itself at the top";
  EXPECT_EQ(m->level, 5);
  // Goes over the whole pool, not just Shown, since hidden copies must change their look too.
  for (CircleWeapon* c : m->prefsCircle) {
    EXPECT_FALSE(c->normal->activeSelf());
    EXPECT_TRUE(c->evolved->activeSelf());
  }
  EXPECT_EQ(Shown(*m).size(), static_cast<std::size_t>(m->levelStats[5].count));
}

TEST_F(CircleWeaponsTest, ARunOwningAllFiveComesBackOnItsRingsInPurchaseOrder) {
  SaveData saved;
  saved.level = 0;
  // A circle's save index is 10 plus its number, so 14 is Circle4, bought first and due on ring 1.
  const int purchase[] = {14, 11, 15, 12, 13};
  for (int index : purchase) saved.weaponDatas.Add({index, 1});
  ASSERT_TRUE(SaveFile::Write(SA::Hide::savePath(), saved));
  SaveData read;
  ASSERT_TRUE(SaveFile::Read(SA::Hide::savePath(), read));

  RebuildFrom(read);
  SA::SetIsGame(true);
  scene.gameManager->StartGame();
  // Spawned enemies could take hits as well, so only the targets placed below are left to meet the
  // rings.
  if (SpawnManager::scr) SpawnManager::scr->SetEnabled(false);
  const float gap = roster().circleGap;
  for (int k = 0; k < 5; ++k) {
    CircleWeaponManager* m = CircleManager(roster(), purchase[k] - 10);
    EXPECT_TRUE(m->bought);
    EXPECT_EQ(m->level, 1);
    EXPECT_FLOAT_EQ(m->circle->gap, gap * static_cast<float>(k + 1)) << "save index " << purchase[k];
  }
  // Each ring sweeps a target standing on it.
  std::vector<Enemy*> onRings;
  for (int k = 1; k <= 5; ++k) onRings.push_back(Target({gap * static_cast<float>(k), 0, 0}, 100000));
  StepSeconds(4.0f);
  for (int k = 0; k < 5; ++k) {
    // The save index doubles as the hit source value, so purchase[k] names the circle whose ring
    // target k stands on.
    const auto source = static_cast<HitSources::Source>(purchase[k]);
    EXPECT_GT(HitSources::Dealt(source), 0) << HitSources::Name(source);
    EXPECT_LT(onRings[static_cast<std::size_t>(k)]->currentHealth(), 100000) << "ring " << k + 1;
  }
}

}  // namespace
}  // namespace weapons_test
