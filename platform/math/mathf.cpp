#include "platform/math/mathf.h"

#include <cmath>

// The game's transcendental functions, computed the same way on every
// machine: only + - * / and sqrt (which IEEE rounds exactly everywhere) in
// double, on a fixed sequence of operations, rounded once to float. The C
// libraries' sinf, expf, ... differ in the last bit from one library to the
// next (the browser build's and the desktop's), and the game's state grows
// from them, so a seed would play another game in the browser.

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kLn2 = 0.693147180559945309417;
// pi/2 in two parts: k * the first is exact for the k a float's angle gives.
constexpr double kHalfPiHi = 1.57079632673412561417e+00;
constexpr double kHalfPiLo = 6.07710050650619224932e-11;
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;

// sin and cos of r in [-pi/4, pi/4] by their series (the terms beyond are under 1e-17).
double SinSeries(double r) {
  const double r2 = r * r;
  double s = -1.0 / 1307674368000.0;            // -1/15!
  s = s * r2 + 1.0 / 6227020800.0;              // 1/13!
  s = s * r2 - 1.0 / 39916800.0;                // -1/11!
  s = s * r2 + 1.0 / 362880.0;
  s = s * r2 - 1.0 / 5040.0;
  s = s * r2 + 1.0 / 120.0;
  s = s * r2 - 1.0 / 6.0;
  return r + r * r2 * s;
}
double CosSeries(double r) {
  const double r2 = r * r;
  double c = 1.0 / 20922789888000.0;            // 1/16!
  c = c * r2 - 1.0 / 87178291200.0;             // -1/14!
  c = c * r2 + 1.0 / 479001600.0;
  c = c * r2 - 1.0 / 3628800.0;
  c = c * r2 + 1.0 / 40320.0;
  c = c * r2 - 1.0 / 720.0;
  c = c * r2 + 1.0 / 24.0;
  c = c * r2 - 0.5;
  return 1.0 + r2 * c;
}

// x = k pi/2 + r with r in about [-pi/4, pi/4]; the quarter k mod 4.
double Reduce(double x, int& quarter) {
  const double k = std::floor(x / kHalfPi + 0.5);
  const double r = (x - k * kHalfPiHi) - k * kHalfPiLo;
  const double m = k - 4.0 * std::floor(k / 4.0);
  quarter = static_cast<int>(m);
  return r;
}

double SinD(double x) {
  int q;
  const double r = Reduce(x, q);
  switch (q) {
    case 0: return SinSeries(r);
    case 1: return CosSeries(r);
    case 2: return -SinSeries(r);
    default: return -CosSeries(r);
  }
}

double CosD(double x) {
  int q;
  const double r = Reduce(x, q);
  switch (q) {
    case 0: return CosSeries(r);
    case 1: return -SinSeries(r);
    case 2: return -CosSeries(r);
    default: return SinSeries(r);
  }
}

// atan of |x| <= 1: halve the angle twice (atan x = 2 atan(x / (1 + sqrt(1 + x^2))))
// to |t| <= tan(pi/16), then the series.
double AtanSmall(double x) {
  double t = x / (1.0 + std::sqrt(1.0 + x * x));
  t = t / (1.0 + std::sqrt(1.0 + t * t));
  const double t2 = t * t;
  double s = 0.0;
  for (int n = 27; n >= 3; n -= 2) s = (n % 4 == 1 ? 1.0 : -1.0) / n + t2 * s;  // -1/3 + t2 (1/5 - t2 (...))
  return 4.0 * (t + t * t2 * s);
}

double AtanD(double x) {
  if (std::isnan(x)) return x;
  if (x > 1.0) return kHalfPi - AtanSmall(1.0 / x);
  if (x < -1.0) return -kHalfPi - AtanSmall(1.0 / x);
  return AtanSmall(x);
}

double Atan2D(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (x == 0.0 && y == 0.0) return std::signbit(x) ? (std::signbit(y) ? -kPi : kPi) : y;
  if (std::isinf(x) || std::isinf(y)) return std::atan2(y, x);  // exact constants
  if (std::fabs(x) >= std::fabs(y)) {
    const double a = AtanSmall(y / x);
    if (x > 0.0) return a;
    return std::signbit(y) ? a - kPi : a + kPi;
  }
  const double a = AtanSmall(x / y);
  return y > 0.0 ? kHalfPi - a : -kHalfPi - a;
}

double ExpD(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.0) return HUGE_VAL;
  if (x < -745.0) return 0.0;
  const double k = std::floor(x / kLn2 + 0.5);
  const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln2 / 2
  double s = 1.0;
  for (double n = 14.0; n >= 1.0; n -= 1.0) s = 1.0 + r * s / n;  // 1 + r (1 + r/2 (1 + r/3 (...)))
  return std::ldexp(s, static_cast<int>(k));
}

double LogD(double x) {
  if (std::isnan(x) || x < 0.0) return std::nan("");
  if (x == 0.0) return -HUGE_VAL;
  if (std::isinf(x)) return x;
  int e;
  double m = std::frexp(x, &e);  // x = m 2^e, m in [0.5, 1)
  if (m < 0.70710678118654752440) {
    m *= 2.0;
    --e;
  }
  const double s = (m - 1.0) / (m + 1.0), s2 = s * s;  // |s| <= 0.172
  double t = 0.0;
  for (int n = 25; n >= 3; n -= 2) t = 1.0 / n + s2 * t;
  const double lm = 2.0 * (s + s * s2 * t);
  return e * kLn2Hi + (lm + e * kLn2Lo);
}

}  // namespace

float Mathf::Sin(float x) { return static_cast<float>(SinD(x)); }

void Mathf::SinCos(float x, float& sine, float& cosine) {
  if (x == 0.0f) {  // what the series give for either zero
    sine = 0.0f;
    cosine = 1.0f;
    return;
  }
  int q;
  const double r = Reduce(x, q);
  const double s = SinSeries(r), c = CosSeries(r);
  switch (q) {
    case 0: sine = static_cast<float>(s), cosine = static_cast<float>(c); break;
    case 1: sine = static_cast<float>(c), cosine = static_cast<float>(-s); break;
    case 2: sine = static_cast<float>(-s), cosine = static_cast<float>(-c); break;
    default: sine = static_cast<float>(-c), cosine = static_cast<float>(s); break;
  }
}
float Mathf::Cos(float x) { return static_cast<float>(CosD(x)); }
float Mathf::Tan(float x) { return static_cast<float>(SinD(x) / CosD(x)); }
float Mathf::Atan(float x) { return static_cast<float>(AtanD(x)); }
float Mathf::Atan2(float y, float x) { return static_cast<float>(Atan2D(y, x)); }
float Mathf::Asin(float x) {
  if (!(x >= -1.0f && x <= 1.0f)) return std::nanf("");
  const double d = x;
  return static_cast<float>(Atan2D(d, std::sqrt((1.0 - d) * (1.0 + d))));
}
float Mathf::Acos(float x) {
  if (!(x >= -1.0f && x <= 1.0f)) return std::nanf("");
  const double d = x;
  return static_cast<float>(Atan2D(std::sqrt((1.0 - d) * (1.0 + d)), d));
}
float Mathf::Exp(float x) { return static_cast<float>(ExpD(x)); }
float Mathf::Exp2(float x) { return static_cast<float>(ExpD(static_cast<double>(x) * kLn2)); }
float Mathf::Log(float x) { return static_cast<float>(LogD(x)); }
float Mathf::Log2(float x) { return static_cast<float>(LogD(x) / kLn2); }
float Mathf::Pow(float base, float exponent) {
  if (exponent == 0.0f) return 1.0f;
  if (base == 1.0f) return 1.0f;
  if (std::isnan(base) || std::isnan(exponent)) return base + exponent;
  const double b = base, p = exponent;
  const bool whole = std::floor(p) == p;
  if (b < 0.0) {
    if (!whole) return std::nanf("");
    const double magnitude = ExpD(p * LogD(-b));
    const bool odd = std::fmod(p, 2.0) != 0.0;
    return static_cast<float>(odd ? -magnitude : magnitude);
  }
  if (b == 0.0) return p > 0.0 ? 0.0f : HUGE_VALF;
  return static_cast<float>(ExpD(p * LogD(b)));
}
float Mathf::Cbrt(float x) {
  if (x == 0.0f || std::isnan(x) || std::isinf(x)) return x;
  const double a = std::fabs(static_cast<double>(x));
  double r = ExpD(LogD(a) / 3.0);
  r = r - (r * r * r - a) / (3.0 * r * r);  // one Newton step
  return static_cast<float>(x < 0.0f ? -r : r);
}

}  // namespace platform
