// The casual player's thumb: it answers late, never reaches the rim, keeps a
// short push short, and stands while the game does.
#include "app/casual_hand.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::Vector2;
using swarmfall::CasualHand;

constexpr float kFrame = 1.0f / 60.0f;

TEST(CasualHandTest, AnswersATurnLateAndNeverAtFullTilt) {
  CasualHand hand(7);
  for (int i = 0; i < 120; ++i) hand.Move({1, 0}, kFrame);  // settled going right
  float turnedAt = -1.0f, longest = 0.0f;
  for (int i = 1; i <= 120; ++i) {
    const Vector2 stick = hand.Move({-1, 0}, kFrame);  // the autopilot turns at once
    longest = std::max(longest, stick.magnitude());
    if (turnedAt < 0.0f && stick.x < 0.0f) turnedAt = static_cast<float>(i) * kFrame;
  }
  EXPECT_GE(turnedAt, CasualHand::kReaction) << "nothing moves before the player has seen it";
  EXPECT_LE(turnedAt, CasualHand::kReaction + 1.4f * CasualHand::kLook + 0.2f) << "and it does turn soon after";
  EXPECT_LE(longest, CasualHand::kMaxTilt + 1e-4f);
}

TEST(CasualHandTest, KeepsAShortPushShortAndHoldsWhileTheGameStands) {
  CasualHand hand(3);
  Vector2 stick;
  for (int i = 0; i < 120; ++i) stick = hand.Move({0, 0.3f}, kFrame);
  EXPECT_LE(stick.magnitude(), 0.3f * CasualHand::kMaxTilt + 1e-3f) << "a slow step stays a slow step";
  EXPECT_GT(stick.y, 0.0f);
  const Vector2 held = hand.Move({1, 0}, 0.0f);
  EXPECT_EQ(held.x, stick.x);
  EXPECT_EQ(held.y, stick.y);
  for (int i = 0; i < 120; ++i) stick = hand.Move({0, 0}, kFrame);
  EXPECT_LT(stick.magnitude(), 0.01f) << "a wish to stand is answered by letting go";
}

}  // namespace
