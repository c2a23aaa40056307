#include <gtest/gtest.h>

#include "platform/curve/curve.h"
#include "platform/math/quaternion.h"

using namespace platform;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotation, PositiveYawTurnsClockwiseSeenFromAbove) {
  // Seen from above (+y) with z up the page, clockwise takes forward to the right.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(0, -90, 0) * Vector3::forward(), Vector3::left());
  // Positive pitch tips the nose down.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
}

TEST(Rotation, EulerAnglesRoundTripInZxyOrder) {
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 190, 300}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.eulerAngles();
    // Compare rotations, not numbers: several triples name one rotation.
    ExpectNear(Quaternion::Euler(back) * Vector3{1, 2, 3}, q * Vector3{1, 2, 3}, 1e-3f);
    ExpectNear(back, e, 1e-2f);
  }
}

TEST(Rotation, LookRotationPointsForwardAlongTheDirection) {
  Vector3 d{3, 0, -4};
  Quaternion q = Quaternion::LookRotation(d);
  ExpectNear(q * Vector3::forward(), d.normalized());
  ExpectNear(q * Vector3::up(), Vector3::up());
  EXPECT_NEAR(q.eulerAngles().y, 180.0f - 36.8699f, 1e-2f);
  // Straight up has no yaw to keep; it still gives a valid rotation.
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(CurveEval, HitsItsKeysAndHoldsOutside) {
  Curve c = Curve::Smooth({{0, 5}, {10, 20}, {20, 60}});
  EXPECT_FLOAT_EQ(c.Evaluate(0), 5);
  EXPECT_FLOAT_EQ(c.Evaluate(10), 20);
  EXPECT_FLOAT_EQ(c.Evaluate(20), 60);
  EXPECT_FLOAT_EQ(c.Evaluate(-3), 5);
  EXPECT_FLOAT_EQ(c.Evaluate(99), 60);
  float mid = c.Evaluate(15);
  EXPECT_GT(mid, 20);
  EXPECT_LT(mid, 60);
  Curve lin = Curve::Linear(0, 0, 1, 2);
  EXPECT_FLOAT_EQ(lin.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(Curve().Evaluate(3), 0.0f);
}

}  // namespace
