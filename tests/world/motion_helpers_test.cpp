// The arc curve, the pop-down, the pinned pose and the field-of-view scaler.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "world/animation_popdown.h"
#include "world/curve_manager.h"
#include "world/fov_scaler.h"
#include "world/stay_same.h"

using namespace platform;
using namespace swarmfall;

namespace {

TEST(CurveManagerTest, ClampedEndsAndUnclampedExtrapolation) {
  const Vector3 a{0, 0, 0}, b{5, 10, 0}, c{10, 0, 0};
  EXPECT_EQ(CurveManager::Curve(a, b, c, -1.0f), a);
  EXPECT_EQ(CurveManager::Curve(a, b, c, 2.0f), c);
  // The curve is a quadratic Bezier. Half way the weights are 0.25, 0.5 and 0.25, so x = 0.5 * 5 +
  // 0.25 * 10 = 5 and y = 0.5 * 10 = 5.
  EXPECT_EQ(CurveManager::Curve(a, b, c, 0.5f), Vector3(5, 5, 0));
  // At 2 the weights become 1, -4 and 4, so x = -4 * 5 + 4 * 10 = 20 and y = -4 * 10 = -40.
  Vector3 beyond = CurveManager::CurveUnclamped(a, b, c, 2.0f);
  EXPECT_FLOAT_EQ(beyond.x, 20.0f);
  EXPECT_FLOAT_EQ(beyond.y, -40.0f);
}

TEST(AnimationPopdownTest, ShrinksInAQuarterSecondAndHidesOnlyWhenAsked) {
  Time::Reset();
  World world;
  GameObject* go = world.CreateObject("Body");
  go->tr()->localScale = {2, 2, 2};
  go->tr()->localPosition = {1, 0, 0};
  auto* pop = go->AddComponent<AnimationPopdown>();
  pop->deactiveAtEnd = false;
  world.Step(1.0f / 60.0f);
  pop->StartPopdown();
  world.Step(0.05f);
  // The body is moved in the middle of the shrink to show that the position from the first start
  // is the one kept: it must end at x = 1, not 3. A second start that took the position anew would
  // break this.
  go->tr()->localPosition = {3, 0, 0};
  pop->StartPopdown();  // a second start changes nothing
  EXPECT_NEAR(pop->t, 0.2f, 1e-5f);
  // Four steps of 0.05 s use up the remaining 0.2 s of the quarter second.
  for (int i = 0; i < 4; ++i) world.Step(0.05f);
  EXPECT_FALSE(pop->startAnimation);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_NEAR(go->tr()->localScale.x, 0.0f, 1e-5f);
  EXPECT_EQ(go->tr()->localPosition, Vector3(1, 0, 0));

  pop->deactiveAtEnd = true;
  // The first run left the scale at zero, so it is set again before the component is used a second
  // time. Six steps make 0.3 s, enough for the whole shrink.
  go->tr()->localScale = {1, 1, 1};
  pop->StartPopdown();
  for (int i = 0; i < 6; ++i) world.Step(0.05f);
  EXPECT_FALSE(go->activeSelf());
  world.UnloadScene();
}

TEST(StaySameTest, StaysWhereItStartedAndFollowsOnlyTheParentsMoves) {
  World world;
  GameObject* parent = world.CreateObject("Parent");
  parent->tr()->SetPosition({5, 0, 0});
  GameObject* child = world.CreateObject("Child", parent->tr());
  child->tr()->SetPosition({5, 0, 1});
  child->AddComponent<StaySame>();
  // The first step lets the component record where the child starts, here one unit along z from
  // the parent.
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(child->tr()->position(), (Vector3{5, 0, 1})) << "no jump at start";
  parent->tr()->SetEulerAngles({0, 90, 0});  // a turn would swing it to (6, 0, 0)
  parent->tr()->SetPosition({7, 0, -2});
  world.Step(1.0f / 60.0f);
  // The expected place is the parent's new position plus the unturned offset: (7, 0, -2) + (0, 0,
  // 1) = (7, 0, -1).
  const Vector3 p = child->tr()->position();
  EXPECT_NEAR(p.x, 7.0f, 1e-4f);
  EXPECT_NEAR(p.z, -1.0f, 1e-4f);
  world.UnloadScene();
}

TEST(StaySameTest, KeepsItsWorldRotationUnderATurningParent) {
  World world;
  GameObject* parent = world.CreateObject("Parent");
  GameObject* child = world.CreateObject("Child", parent->tr());
  auto* pin = child->AddComponent<StaySame>();
  world.Step(1.0f / 60.0f);
  // The parent turns and moves in the same frame: the child must ignore the turn and still follow
  // the move to x = 5.
  parent->tr()->SetEulerAngles({0, 90, 0});
  parent->tr()->SetPosition({5, 0, 0});
  world.Step(1.0f / 60.0f);
  EXPECT_NEAR(Quaternion::Angle(child->tr()->rotation(), pin->startRotation), 0.0f, 1e-3f);
  EXPECT_NEAR(child->tr()->position().x, 5.0f, 1e-4f);
  world.UnloadScene();
}

TEST(FOVScalerTest, NarrowScreensKeepTheHorizontalViewWideOnesTheVertical) {
  const float h = 35.98339f;
  float narrow = FOVScaler::VerticalFov(h, 0.5f, 0.5625f);
  // The vertical angle is turned back into the horizontal one: the tangent of half the angle is
  // multiplied by the aspect, here 0.5.
  float horizontal = 2.0f * std::atan(std::tan(narrow * 0.5f * Mathf::Deg2Rad) * 0.5f) * Mathf::Rad2Deg;
  EXPECT_NEAR(horizontal, h, 1e-3f);
  // From the reference aspect of 0.5625 upwards the vertical angle stays fixed, so 0.75 must give
  // the same result as 0.5625.
  EXPECT_FLOAT_EQ(FOVScaler::VerticalFov(h, 0.75f, 0.5625f), FOVScaler::VerticalFov(h, 0.5625f, 0.5625f));
}

}  // namespace
