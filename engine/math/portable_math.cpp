#include "engine/math/portable_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace cr::portable {
namespace {

// std::bit_cast, which the browser build's standard library lacks.
template <typename To, typename From>
To BitsAs(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// The nearest doubles; halving and quartering are exact.
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = kPi / 2;
constexpr double kQuarterPi = kPi / 4;
constexpr double kLn2 = 0.6931471805599453;
constexpr double kInvLn2 = 1.4426950408889634;
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kTanEighthPi = 0.41421356237309503;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Taylor coefficients, each the nearest double to an exact fraction. Over the reduced ranges below
// the first term left out is under 1e-17 of the result.
constexpr double kSinTerms[] = {-1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880, -1.0 / 39916800,
                                1.0 / 6227020800, -1.0 / 1307674368000, 1.0 / 355687428096000};
constexpr double kCosTerms[] = {-1.0 / 2, 1.0 / 24, -1.0 / 720, 1.0 / 40320, -1.0 / 3628800,
                                1.0 / 479001600, -1.0 / 87178291200, 1.0 / 20922789888000};
constexpr double kExpTerms[] = {1.0,         1.0 / 2,      1.0 / 6,       1.0 / 24,       1.0 / 120,
                                1.0 / 720,   1.0 / 5040,   1.0 / 40320,   1.0 / 362880,   1.0 / 3628800,
                                1.0 / 39916800, 1.0 / 479001600, 1.0 / 6227020800};
constexpr double kAtanTerms[] = {-1.0 / 3,  1.0 / 5,  -1.0 / 7,  1.0 / 9,  -1.0 / 11, 1.0 / 13,
                                 -1.0 / 15, 1.0 / 17, -1.0 / 19, 1.0 / 21, -1.0 / 23, 1.0 / 25};
constexpr double kAtanhTerms[] = {1.0 / 3,  1.0 / 5,  1.0 / 7,  1.0 / 9,  1.0 / 11,
                                  1.0 / 13, 1.0 / 15, 1.0 / 17, 1.0 / 19, 1.0 / 21, 1.0 / 23};

// 2/π in binary, 32 bits a word from the first bit after the point: enough for any float's
// reduction by π/2 (its largest exponent reaches bit 231).
constexpr std::uint32_t kTwoOverPi[] = {0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599,
                                        0x3c439041, 0xfe5163ab, 0xdebbc561, 0xb7246e3a, 0x424dd2e0};
constexpr int kTwoOverPiWords = sizeof kTwoOverPi / sizeof kTwoOverPi[0];

// c[0] + c[1]·x + c[2]·x² + ..., by Horner's rule.
template <std::size_t N>
double Polynomial(double x, const double (&c)[N]) {
  double sum = c[N - 1];
  for (std::size_t i = N - 1; i-- > 0;) sum = sum * x + c[i];
  return sum;
}

double SinKernel(double r) {
  const double r2 = r * r;
  return r + r * r2 * Polynomial(r2, kSinTerms);
}

double CosKernel(double r) {
  const double r2 = r * r;
  return 1.0 + r2 * Polynomial(r2, kCosTerms);
}

/// e^r for |r| ≤ ln2 / 2.
double ExpKernel(double r) { return 1.0 + r * Polynomial(r, kExpTerms); }

/// 2^k for the exponents of normal doubles.
double TwoTo(int k) { return BitsAs<double>(static_cast<std::uint64_t>(k + 1023) << 52); }

/// atan(t) for 0 ≤ t ≤ 1: past tan(π/8) as π/4 + atan((t − 1)/(t + 1)); the angle is then halved
/// once more (tan(a/2) = u / (1 + √(1 + u²))) so that the series needs few terms.
double AtanUnit(double t) {
  double base = 0.0;
  double u = t;
  if (t > kTanEighthPi) {
    base = kQuarterPi;
    u = (t - 1.0) / (t + 1.0);
  }
  const double v = u / (1.0 + std::sqrt(1.0 + u * u));
  const double v2 = v * v;
  return base + 2.0 * (v + v * v2 * Polynomial(v2, kAtanTerms));
}

/// Bits p .. p + 31 of 2/π, bit 1 the first after the point (bits before it are 0).
std::uint32_t TwoOverPiBits(int p) {
  const int first = p - 1;
  const int word = first >= 0 ? first / 32 : -((31 - first) / 32);
  const int shift = first - 32 * word;
  auto at = [](int i) -> std::uint64_t { return i >= 0 && i < kTwoOverPiWords ? kTwoOverPi[i] : 0; };
  const std::uint64_t pair = (at(word) << 32) | at(word + 1);
  return static_cast<std::uint32_t>(pair >> (32 - shift));
}

struct Reduced {
  int quadrant;  // x = (quadrant + 4n)·π/2 + r
  double r;      // |r| ≤ π/4
};

/// x mod π/2 for a finite x ≥ 0, exact to 2^-100 of π/2 whatever its size: x = m·2^e is multiplied
/// by the 128 bits of 2/π that can reach the quadrant and the fraction (the bits before them only
/// add whole turns; those after them less than 2^-100).
Reduced Reduce(float x) {
  if (x <= static_cast<float>(kQuarterPi)) return {0, x};
  const auto bits = BitsAs<std::uint32_t>(x);
  const std::uint32_t m = (bits & 0x7fffffu) | 0x800000u;  // x > π/4 is normal
  const int e = static_cast<int>(bits >> 23) - 150;
  // m · 2^e · 2/π mod 4, in fixed point with 2 bits before the point and 126 after.
  const std::uint32_t window[4] = {TwoOverPiBits(e - 1), TwoOverPiBits(e + 31), TwoOverPiBits(e + 63),
                                   TwoOverPiBits(e + 95)};
  std::uint32_t product[4];
  std::uint64_t carry = 0;
  for (int i = 3; i >= 0; --i) {
    const std::uint64_t t = std::uint64_t{m} * window[i] + carry;
    product[i] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  int quadrant = static_cast<int>(product[0] >> 30);
  // The 126 fraction bits as two 63-bit halves, each converted exactly.
  const std::uint64_t high = (std::uint64_t{product[0] & 0x3fffffffu} << 33) | (std::uint64_t{product[1]} << 1) |
                             (product[2] >> 31);
  const std::uint64_t low = (std::uint64_t{product[2] & 0x7fffffffu} << 32) | product[3];
  double fraction = static_cast<double>(static_cast<std::int64_t>(high)) * 0x1p-63 +
                    static_cast<double>(static_cast<std::int64_t>(low)) * 0x1p-126;
  if (fraction >= 0.5) {
    fraction -= 1.0;
    quadrant = (quadrant + 1) & 3;
  }
  return {quadrant, fraction * kHalfPi};
}

}  // namespace

void SinCos(float x, float& sine, float& cosine) {
  if (!std::isfinite(x)) {
    sine = cosine = kNaN;
    return;
  }
  const Reduced reduced = Reduce(std::fabs(x));
  const double s = SinKernel(reduced.r);
  const double c = CosKernel(reduced.r);
  const double sines[4] = {s, c, -s, -c};
  const double cosines[4] = {c, -s, -c, s};
  const double sn = sines[reduced.quadrant];
  sine = static_cast<float>(std::signbit(x) ? -sn : sn);
  cosine = static_cast<float>(cosines[reduced.quadrant]);
}

float Sin(float x) {
  float sine, cosine;
  SinCos(x, sine, cosine);
  return sine;
}

float Cos(float x) {
  float sine, cosine;
  SinCos(x, sine, cosine);
  return cosine;
}

float Tan(float x) {
  if (!std::isfinite(x)) return kNaN;
  const Reduced reduced = Reduce(std::fabs(x));
  const double s = SinKernel(reduced.r);
  const double c = CosKernel(reduced.r);
  const double t = (reduced.quadrant & 1) ? -c / s : s / c;
  return static_cast<float>(std::signbit(x) ? -t : t);
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  double a;
  if (std::isinf(ax) && std::isinf(ay)) {
    a = kQuarterPi;
  } else if (ay <= ax) {
    a = ay == 0.0 ? 0.0 : AtanUnit(ay / ax);
  } else {
    a = kHalfPi - AtanUnit(ax / ay);
  }
  if (std::signbit(x)) a = kPi - a;
  return std::copysign(a, y);
}

float Atan2(float y, float x) { return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x))); }

float Acos(float x) {
  if (std::isnan(x)) return x;
  if (!(std::fabs(x) <= 1.0f)) return kNaN;
  // (1 − x)(1 + x) is exact in double for a float x.
  const double d = x;
  return static_cast<float>(Atan2(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

float Exp(float x) {
  if (std::isnan(x)) return x;
  if (x > 89.0f) return kInfinity;  // e^89 is past the largest float
  if (x < -104.0f) return 0.0f;     // e^-104 is under half the least one
  const double k = std::floor(static_cast<double>(x) * kInvLn2 + 0.5);
  return static_cast<float>(ExpKernel(x - k * kLn2) * TwoTo(static_cast<int>(k)));
}

float Exp2(float x) {
  if (std::isnan(x)) return x;
  if (x >= 128.0f) return kInfinity;
  if (x < -150.0f) return 0.0f;
  // Whole powers come out exact: their fraction is 0 and e^0 is 1.
  const double k = std::floor(static_cast<double>(x) + 0.5);
  return static_cast<float>(ExpKernel((x - k) * kLn2) * TwoTo(static_cast<int>(k)));
}

float Log2(float x) {
  if (std::isnan(x) || x == kInfinity) return x;
  if (x < 0.0f) return kNaN;
  if (x == 0.0f) return -kInfinity;
  // x = m·2^e with √½ < m ≤ √2 (a float's subnormals are normal doubles); ln m = 2·atanh((m − 1)/(m + 1)).
  const auto bits = BitsAs<std::uint64_t>(static_cast<double>(x));
  int e = static_cast<int>(bits >> 52) - 1023;
  double m = BitsAs<double>((bits & 0xfffffffffffffull) | (std::uint64_t{1023} << 52));
  if (m > kSqrt2) {
    m *= 0.5;
    ++e;
  }
  const double s = (m - 1.0) / (m + 1.0);
  const double s2 = s * s;
  const double ln = 2.0 * (s + s * s2 * Polynomial(s2, kAtanhTerms));
  return static_cast<float>(e + ln * kInvLn2);
}

float Hypot(float x, float y) {
  if (std::isinf(x) || std::isinf(y)) return kInfinity;
  // Squares of floats are exact in double, and their sum cannot overflow it.
  const double dx = x;
  const double dy = y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

double Hypot(double x, double y) {
  double big = std::fabs(x);
  double small = std::fabs(y);
  if (std::isinf(big) || std::isinf(small)) return std::numeric_limits<double>::infinity();
  if (std::isnan(big) || std::isnan(small)) return big + small;
  if (big < small) std::swap(big, small);
  if (small == 0.0) return big;
  const double ratio = small / big;
  return big * std::sqrt(1.0 + ratio * ratio);
}

}  // namespace cr::portable
