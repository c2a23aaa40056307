// Boomerangs and drills: the star of throws, the flight out, hover and back,
// the random launch and the bounce off the screen's edges.
#include "weapons_fixture.h"

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/physics/physics.h"
#include "weapons/module.h"
#include "weapons/boomerang.h"
#include "weapons/boomerang_manager.h"
#include "weapons/drill.h"
#include "weapons/drill_manager.h"

namespace weapons_test {
namespace {

// Rounds to whole degrees so that headings can be compared exactly. A yaw of 359.7 rounds to 360
// and is folded to 0, the same heading.
float Yaw(const Weapon* w) {
  float y = std::round(w->tr->eulerAngles().y);
  return y >= 360.0f ? y - 360.0f : y;
}

class BoomerangTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    StartRun();
    b = static_cast<BoomerangManager*>(roster().boomerangManager);
    b->LevelUp();
    // Keeps the timer from throwing by itself, so each star comes from ThrowNow. It is set after
    // LevelUp because a level-up loads the row into currentStats again.
    b->currentStats.cooldown = 1000.0f;
  }
  // Calls Throw directly, past the cooldown. The count stays in currentStats for later throws.
  void ThrowNow(int count) {
    b->currentStats.boomerangCount = count;
    b->Throw();
  }
  BoomerangManager* b = nullptr;
};

TEST_F(BoomerangTest, StarStartsAtTheNearestTargetOrAtYawZero) {
  ThrowNow(1);
  ASSERT_EQ(Busy(*b).size(), 1u);
  EXPECT_EQ(Yaw(Busy(*b)[0]), 0.0f) << "nothing within 15: world yaw 0";
  // Long enough for the first boomerang to come home, so that Busy then holds the second star
  // alone.
  StepSeconds(2.0f);
  ASSERT_TRUE(Busy(*b).empty());
  Target({10, 0, 0});
  // No frame runs between placing the target and throwing, so physics has to be told of the new
  // position before Throw searches for it.
  Physics::SyncTransforms();
  ThrowNow(4);
  std::vector<float> yaws;
  for (Weapon* w : Busy(*b)) yaws.push_back(Yaw(w));
  // A target on +x lies at yaw 90, and four throws stand 360 / 4 = 90 degrees apart: 90, 180, 270
  // and 360, which Yaw folds to 0.
  EXPECT_EQ(yaws, (std::vector<float>{90, 180, 270, 0}));
}

TEST_F(BoomerangTest, OutHoverAndBackToThePlayer) {
  struct Case {
    float wait, backBy;
  } cases[] = {{0.0f, 1.05f}, {1.0f, 2.05f}};
  for (const Case& c : cases) {
    b->waitTimeBeforeReturn = c.wait;
    ThrowNow(1);
    auto* boomerang = static_cast<Boomerang*>(Busy(*b)[0]);
    StepSeconds(0.6f);
    // The figures fit 6 units out in 0.5 s, or 12 a second. With no wait the boomerang has been
    // returning for 0.1 s and is 1.2 units closer, at 4.8; with a wait it still hovers at 6.
    EXPECT_NEAR(Vector3::Distance(boomerang->tr->position(), boomerang->startPoint), c.wait > 0 ? 6.0f : 4.8f, 0.4f);
    // Brings the clock to backBy - 0.1, still out, and the next step to backBy + 0.05, home. For
    // the first case these are 0.95 s and 1.10 s.
    StepSeconds(c.backBy - 0.7f);
    EXPECT_TRUE(boomerang->isThrowed) << "wait " << c.wait;
    StepSeconds(0.15f);
    EXPECT_FALSE(boomerang->isThrowed) << "wait " << c.wait;
  }
}

TEST_F(BoomerangTest, ATargetOnThePathIsHitOutAndBack) {
  b->waitTimeBeforeReturn = 0.3f;
  Enemy* e = Target({0, 0, 3}, 1000);
  Physics::SyncTransforms();
  ThrowNow(1);  // aims at it: the only target
  StepSeconds(1.5f);
  EXPECT_EQ(e->currentHealth(), 1000 - 2 * b->currentStats.damage);
}

TEST_F(BoomerangTest, APoolOfExactlyTheCountSkipsAThrowWhileTheyAreOut) {
  // The pointers cut from the pool are kept here so that they can be put back at the end.
  std::vector<Weapon*> spare(b->prefs.begin() + 2, b->prefs.end());
  b->prefs.resize(2);
  b->currentStats.boomerangCount = 2;
  b->currentStats.cooldown = 0.4f;
  // The first throw falls at 0.4 s and the next at 0.8 s, while both boomerangs are still on a
  // trip of at least a second.
  StepSeconds(0.45f);
  EXPECT_EQ(Busy(*b).size(), 2u);
  StepSeconds(0.45f);  // a second throw came and found none idle
  EXPECT_EQ(Busy(*b).size(), 2u);
  EXPECT_LT(b->throwTimer, 0.4f) << "the timer is reset all the same";
  b->currentStats.cooldown = 1000.0f;
  StepSeconds(1.0f);
  b->prefs.insert(b->prefs.end(), spare.begin(), spare.end());
}

class DrillTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    StartRun();
    d = static_cast<DrillManager*>(roster().drillManager);
    d->LevelUp();
    // attackSpeed is the gap between launches, so this stops the automatic ones. The long life
    // keeps a drill from expiring while its bounces are watched.
    d->currentStats.attackSpeed = 1000.0f;
    d->currentStats.lifeTime = 20.0f;
  }
  // Starts the drill at the front of prefs directly, which replaces the manager's random heading
  // with a chosen one.
  Drill* Launch(Vector3 dir) {
    Drill* drill = static_cast<Drill*>(d->prefs[0]);
    drill->Work(dir.normalized(), d->currentStats);
    return drill;
  }
  // In pixels, where world +x moves right and world +z moves up the screen.
  Vector3 Screen(const Drill* drill) const { return Camera::main()->WorldToScreenPoint(drill->tr->position()); }
  DrillManager* d = nullptr;
};

TEST_F(DrillTest, TurnsBackAtTheSideOfTheScreenAtFullSpeed) {
  Drill* drill = Launch({1, 0, 0});
  const float width = Camera::main()->pixelSize.x;
  float maxX = 0.0f;
  bool turned = false;
  for (int i = 0; i < 120 && !turned; ++i) {
    Step();
    // Taken before the turn is looked for, so the frame in which the drill turns counts towards
    // the maximum.
    maxX = std::max(maxX, Screen(drill).x);
    turned = drill->tr->forward().x < 0.0f;
  }
  ASSERT_TRUE(turned);
  EXPECT_GE(maxX, width) << "it turns once its screen x reaches the width";
  EXPECT_LT(maxX, width + 60.0f) << "and not long after";
  // One frame straight after the turn must cover a full frame's distance, so the bounce costs no
  // speed.
  const Vector3 before = drill->tr->position();
  Step();
  EXPECT_NEAR(Vector3::Distance(drill->tr->position(), before), Drill::kSpeed * kFrame, 0.01f);
}

TEST_F(DrillTest, PastACornerBothAxesTurnAndThenRestAQuarterSecond) {
  Drill* drill = Launch({1, 0, 1});
  drill->tr->SetPosition(drill->tr->position() + Vector3{40, 0, 60});  // beyond the top right corner
  ASSERT_GT(Screen(drill).x, Camera::main()->pixelSize.x);
  ASSERT_GT(Screen(drill).y, Camera::main()->pixelSize.y);
  StepSeconds(0.3f);
  EXPECT_LT(drill->tr->forward().x, 0.0f);
  EXPECT_LT(drill->tr->forward().z, 0.0f);
  const Vector3 heading = drill->tr->forward();
  // The way back takes many frames, and the heading must not flip again while the drill is still
  // beyond the edges.
  StepSeconds(0.2f);  // still outside, but resting
  EXPECT_LT(Vector3::Distance(drill->tr->forward(), heading), 1e-4f);
}

// A drill far past an edge but already heading back keeps its heading until
// it is on screen again: only a drill moving outwards bounces.
TEST_F(DrillTest, FarPastAnEdgeAndHeadingBackItComesBackOnScreen) {
  struct Edge {
    const char* name;
    Vector3 offset;   ///< world units from the player, well off screen
    Vector3 heading;  ///< back towards the screen
  };
  const Edge edges[] = {
      {"right", {40, 0, 0}, {-1, 0, 0}},
      {"left", {-40, 0, 0}, {1, 0, 0}},
      {"top", {0, 0, 60}, {0, 0, -1}},
      {"bottom", {0, 0, -60}, {0, 0, 1}},
  };
  const Vector2 size = Camera::main()->pixelSize;
  for (const Edge& e : edges) {
    Drill* drill = Launch(e.heading);
    drill->tr->SetPosition(scene.player->tr->position() + e.offset);
    const Vector3 s0 = Screen(drill);
    // Without this a drill that began on screen would pass in its first frame.
    ASSERT_TRUE(s0.x < 0 || s0.x > size.x || s0.y < 0 || s0.y > size.y) << e.name << " starts off screen";
    bool onScreen = false;
    for (int i = 0; i < 180 && !onScreen; ++i) {
      Step();
      // A dot product of 0.99 allows about 8 degrees of drift, while a bounce would make it
      // negative.
      EXPECT_GT(Vector3::Dot(drill->tr->forward(), e.heading), 0.99f) << e.name << ": turned away at frame " << i;
      const Vector3 p = Screen(drill);
      onScreen = p.x > 0 && p.x < size.x && p.y > 0 && p.y < size.y;
    }
    EXPECT_TRUE(onScreen) << e.name << ": back on screen within 3 s";
    drill->Deactivate();
  }
}

// A module with a fixed percentage.
class Percent : public Module {
 public:
  // Empty bodies leave currentStat to the caller: nothing in the class changes the percentage.
  void Init() override {}
  void Buy() override {}
  void LevelUp() override {}
};

TEST_F(DrillTest, LifeGrowsWithTheDurationModuleOnly) {
  Percent duration;
  duration.currentStat = 50;
  roster().duration = &duration;
  roster().RefreshStats();
  EXPECT_FLOAT_EQ(d->currentStats.lifeTime, d->levelStats[0].lifeTime * 1.5f);
  EXPECT_FLOAT_EQ(d->currentStats.attackSpeed, d->levelStats[0].attackSpeed);
  // The module is a local of this test, so the roster must let go of it before it is destroyed.
  roster().duration = nullptr;

  // Replaces the refreshed value with a short life, looked at just before its end (0.45 s) and
  // just after (0.55 s).
  d->currentStats.lifeTime = 0.5f;
  Drill* drill = Launch({0, 0, 1});
  StepSeconds(0.45f);
  EXPECT_TRUE(drill->isThrowed);
  StepSeconds(0.1f);
  EXPECT_FALSE(drill->isThrowed);
  EXPECT_EQ(drill->tr->localPosition, Vector3::zero()) << "home, where it rests";
}

TEST_F(DrillTest, LaunchesLevelInARandomHeadingEveryCooldown) {
  d->currentStats.attackSpeed = 0.5f;
  // With a gap of 0.5 s the launches fall at 0.5, 1.0 and 1.5 s. The 20 s life from SetUp keeps
  // all three out to be counted.
  StepSeconds(1.6f);
  const std::vector<Weapon*> out = Busy(*d);
  ASSERT_EQ(out.size(), 3u);
  for (Weapon* w : out) EXPECT_NEAR(w->tr->forward().y, 0.0f, 1e-4f);
  EXPECT_GT(Vector3::Distance(out[0]->tr->forward(), out[1]->tr->forward()), 0.01f);
}

}  // namespace
}  // namespace weapons_test
