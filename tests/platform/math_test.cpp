#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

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

// The game's own transcendental functions: within a couple of float steps of
// the C library's over the ranges the game uses, with the C library's answers
// at the edges, and the very same bits for the same input every time.
TEST(MathfTest, OwnTranscendentalsAgreeWithTheCLibraryToAFewUlps) {
  auto ulps = [](float a, float b) {
    if (a == b) return 0.0;
    return std::fabs(static_cast<double>(a) - b) / std::fabs(std::nextafter(b, 2 * b + 1) - b);
  };
  auto within = [](double got, double want, double abs) { return std::fabs(got - want) <= abs; };
  double worst[8] = {};
  for (int i = -20000; i <= 20000; ++i) {
    const float x = static_cast<float>(i) * 0.0037f;  // -74 .. 74: angles in radians of several turns
    const float u = static_cast<float>(i) / 20000.0f;  // -1 .. 1
    const float p = static_cast<float>(i + 20001) * 0.01f;  // 0.01 .. 400
    // Near zero a result's float step is tiny: compare absolutely there.
    if (!within(Mathf::Sin(x), std::sin(static_cast<double>(x)), 2e-7)) worst[0] = std::max(worst[0], ulps(Mathf::Sin(x), std::sin(x)));
    if (!within(Mathf::Cos(x), std::cos(static_cast<double>(x)), 2e-7)) worst[1] = std::max(worst[1], ulps(Mathf::Cos(x), std::cos(x)));
    worst[2] = std::max(worst[2], ulps(Mathf::Atan2(u, x), std::atan2(u, x)));
    worst[3] = std::max(worst[3], ulps(Mathf::Acos(u), std::acos(u)));
    worst[4] = std::max(worst[4], ulps(Mathf::Exp(x * 0.1f), std::exp(x * 0.1f)));
    worst[5] = std::max(worst[5], ulps(Mathf::Log(p), std::log(p)));
    worst[6] = std::max(worst[6], ulps(Mathf::Pow(p, u * 3.0f), std::pow(p, u * 3.0f)));
    worst[7] = std::max(worst[7], ulps(Mathf::Cbrt(x), std::cbrt(x)));
  }
  const char* names[8] = {"Sin", "Cos", "Atan2", "Acos", "Exp", "Log", "Pow", "Cbrt"};
  for (int k = 0; k < 8; ++k) EXPECT_LE(worst[k], 2.0) << names[k];
  EXPECT_EQ(Mathf::Sin(0.0f), 0.0f);
  EXPECT_EQ(Mathf::Cos(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Exp(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Log(1.0f), 0.0f);
  EXPECT_EQ(Mathf::Pow(2.0f, 10.0f), 1024.0f);
  EXPECT_EQ(Mathf::Pow(-2.0f, 3.0f), -8.0f);
  EXPECT_EQ(Mathf::Cbrt(-27.0f), -3.0f);
  EXPECT_FLOAT_EQ(Mathf::Atan2(1.0f, -1.0f), 3.0f * Mathf::PI / 4.0f);
  EXPECT_FLOAT_EQ(Mathf::Atan2(-1.0f, 0.0f), -Mathf::PI / 2.0f);
  EXPECT_TRUE(std::isnan(Mathf::Acos(1.5f)));
  EXPECT_TRUE(std::isnan(Mathf::Log(-1.0f)));
  EXPECT_EQ(Mathf::Exp(-200.0f), 0.0f);
}

namespace {
std::uint32_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
}  // namespace

// The short ways rotations take (one range reduction for both, a unit axis
// not divided by its length, a zero angle) give the very bits of the long
// ones: the game's state is built from them, and replays rest on it.
TEST(MathfTest, SinCosAndAngleAxisGiveTheBitsOfTheLongWay) {
  std::vector<float> xs = {0.0f, -0.0f, 1e-30f, -1e-30f, Mathf::PI / 4, Mathf::PI / 2, Mathf::PI, -Mathf::PI / 2,
                           1e6f, -1e6f, 3.0e4f};
  for (int i = -3000; i <= 3000; ++i) xs.push_back(static_cast<float>(i) * 0.01309f);  // about +-39 rad, across quarters
  for (float x : xs) {
    float s, c;
    Mathf::SinCos(x, s, c);
    EXPECT_EQ(Bits(s), Bits(Mathf::Sin(x))) << x;
    EXPECT_EQ(Bits(c), Bits(Mathf::Cos(x))) << x;
  }
  const Vector3 axes[] = {Vector3::up(), Vector3::right(), Vector3::forward(), {0, -1, 0}, {-0.0f, 1, 0},
                          {0.6f, 0.8f, 0}, {1, 1, 0}, {0, 0, 3}};
  for (const Vector3& axis : axes)
    for (float deg : {0.0f, -0.0f, 6.0f, -6.0f, 90.0f, 180.0f, 359.5f, 1234.5f}) {
      const Vector3 n = axis.normalized();
      const float half = deg * Mathf::Deg2Rad * 0.5f;
      const float s = Mathf::Sin(half);
      const Quaternion want{n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
      const Quaternion got = Quaternion::AngleAxis(deg, axis);
      EXPECT_EQ(Bits(got.x), Bits(want.x)) << deg;
      EXPECT_EQ(Bits(got.y), Bits(want.y)) << deg;
      EXPECT_EQ(Bits(got.z), Bits(want.z)) << deg;
      EXPECT_EQ(Bits(got.w), Bits(want.w)) << deg;
    }
}
