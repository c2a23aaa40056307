/*
 * Drives an Animator inside a stepped World and checks its state clock and its named parameters.
 * Time moves only when Frames steps the fixture's world, so an expected clock value is steps times
 * step length times speed.
 */
#include <gtest/gtest.h>

#include "fixture/fresh_engine_test.h"
#include "platform/animation/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace platform;

namespace {

class AnimatorTest : public fixture::FreshEngineTest {
 protected:
  void Frames(int n) {
    // A sixteenth of a second is exact in binary, so 16 steps make 1 second with no rounding
    // drift.
    for (int i = 0; i < n; ++i) world.Step(0.0625f);
  }
  World world;
};

// The state clock: scaled time since the state began, times the speed in
// force over each stretch, standing still while the animator is off.
TEST_F(AnimatorTest, StateTimeRunsAtTheSpeedOfEachStretchAndStopsWhileOff) {
  GameObject* body = world.CreateObject("Body");
  auto* a = body->AddComponent<Animator>();
  Frames(1);
  a->Play("Run");
  Frames(16);
  EXPECT_FLOAT_EQ(a->stateTime(), 1.0f);
  a->SetSpeed(2.0f);
  Frames(8);
  EXPECT_FLOAT_EQ(a->stateTime(), 2.0f) << "a new speed counts from when it was set";
  body->SetActive(false);
  Frames(16);
  EXPECT_FLOAT_EQ(a->stateTime(), 2.0f) << "a hidden body's pose is frozen";
  body->SetActive(true);
  a->SetEnabled(false);
  Frames(16);
  EXPECT_FLOAT_EQ(a->stateTime(), 2.0f) << "so is a disabled animator's";
  a->SetEnabled(true);
  // Four steps at speed 2 add 4 * 0.0625 * 2 = 0.5 to the 2.0 held while off.
  Frames(4);
  EXPECT_FLOAT_EQ(a->stateTime(), 2.5f);
  a->Play("Run");
  EXPECT_FLOAT_EQ(a->stateTime(), 0.0f) << "playing a state starts it over";
  EXPECT_EQ(a->state(), "Run");
}

TEST_F(AnimatorTest, ParametersAreFoundByTheirWholeName) {
  auto* a = world.CreateObject("Body")->AddComponent<Animator>();
  a->SetBool("Idle", true);
  // Names one letter shorter and one longer than Idle must each keep their own value.
  a->SetFloat("Idl", 3.0f);
  a->SetFloat("Idles", 4.0f);
  a->SetFloat("Idle", 0.5f);
  EXPECT_FLOAT_EQ(a->GetFloat("Idle"), 0.5f);
  EXPECT_FLOAT_EQ(a->GetFloat("Idl"), 3.0f);
  EXPECT_FLOAT_EQ(a->GetFloat("Idles"), 4.0f);
  EXPECT_FLOAT_EQ(a->GetFloat("Dead"), 0.0f) << "a name never set reads 0";
  EXPECT_FALSE(a->GetBool("idle")) << "names are case sensitive";
}

}  // namespace
