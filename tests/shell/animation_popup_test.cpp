/*
 * Checks the scale animation of AnimationPopup: growth from zero past the resting size, the
 * reverse run, a restart on showing, and a curve supplied by the owner. The fixture prepares a
 * hidden element with a resting scale of 2, so the scale read back is twice the curve's value.
 * Activation starts a run, and World steps of 1/64 s carry it on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture/fresh_contexts.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "world/animation_popup.h"

using namespace platform;
using namespace swarmfall;

namespace {

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary: 0.125 s = 8 frames, 0.25 s = 16

class AnimationPopupTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    go = world.CreateObject("element", nullptr, false);
    // Must come before the component is added, since the popup takes its resting scale at
    // creation.
    go->transform.localScale = {2, 2, 2};
    popup = go->AddComponent<AnimationPopup>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  float scale() const { return go->transform.localScale.x; }

  World world;
  GameObject* go = nullptr;
  AnimationPopup* popup = nullptr;
};

TEST_F(AnimationPopupTest, ShowingGrowsToOvershootThenSettles) {
  go->SetActive(true);
  EXPECT_FLOAT_EQ(scale(), 0.0f) << "applied at once when shown";
  EXPECT_FLOAT_EQ(popup->currentScale.y, 2.0f) << "resting scale taken when created";
  float peak = 0.0f;
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    peak = std::max(peak, scale());
  }
  // Eight frames bring the curve time to 0.5, where the built curve gives 1.1, and 1.1 x 2 = 2.2.
  EXPECT_NEAR(scale(), 2.2f, 1e-5f) << "110 % after 0.125 s";
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    peak = std::max(peak, scale());
  }
  EXPECT_NEAR(scale(), 2.0f, 1e-5f) << "full size after 0.25 s";
  EXPECT_LE(peak, 2.2f + 1e-3f) << "110 % is the largest size";
  EXPECT_FALSE(popup->startAnimation);
  EXPECT_NEAR(go->transform.localScale.z, 2.0f, 1e-4f);
}

TEST_F(AnimationPopupTest, ReverseRunFromTheEndShrinksToZeroAndStays) {
  go->SetActive(true);
  // A forward run needs 16 frames, so after 30 it has ended and the reverse run starts from full
  // size.
  Frames(30);
  popup->StartPopup(true);
  EXPECT_FLOAT_EQ(popup->t, 1.0f);
  EXPECT_NEAR(scale(), 2.0f, 1e-5f);
  // One frame short of the full 16, to show that zero is not reached early.
  Frames(15);
  EXPECT_GT(scale(), 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(scale(), 0.0f) << "at 0 after 0.25 s";
  EXPECT_FALSE(popup->startAnimation);
  Frames(10);
  EXPECT_FLOAT_EQ(scale(), 0.0f);
}

TEST_F(AnimationPopupTest, ShowingAgainRestartsFromZeroAndRunsOnGameTime) {
  go->SetActive(true);
  Frames(5);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FLOAT_EQ(scale(), 0.0f);
  EXPECT_FALSE(popup->reverse);
  Time::SetTimeScale(0.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(scale(), 0.0f) << "the popup runs on scaled game time";
  Time::SetTimeScale(1.0f);
}

TEST_F(AnimationPopupTest, OwnCurveIsKeptAsDesigned) {
  popup->ownCurve = true;
  // The run lasts until the curve's last key at time 2, not until 1. Halfway the value is 0.25,
  // giving scale 0.5; at the end it is 0.5, giving scale 1, which takes 32 frames.
  popup->scaleCurve = Curve::Linear(0.0f, 0.0f, 2.0f, 0.5f);
  go->SetActive(true);
  Frames(16);  // curve time 1.0 of 2.0
  EXPECT_NEAR(scale(), 0.5f, 1e-4f);
  EXPECT_TRUE(popup->startAnimation);
  Frames(16);
  EXPECT_NEAR(scale(), 1.0f, 1e-4f);
  EXPECT_FALSE(popup->startAnimation);
}

TEST(AnimationPopupCurveTest, BuiltCurveKeys) {
  Curve c = AnimationPopup::BuiltCurve();
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.1f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 0.0f) << "flat at the overshoot";
  // A quarter of the way the value lies strictly between the first two keys, so the curve rises
  // there without leaving their range.
  EXPECT_GT(c.Evaluate(0.25f), 0.0f);
  EXPECT_LT(c.Evaluate(0.25f), 1.1f);
}

}  // namespace
