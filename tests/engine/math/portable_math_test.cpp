/*
 * Holds the portable math functions to fixed results at the edges of their domains, then to the C
 * library's double-precision answers over a wide sweep of floats. The references are looked up at
 * run time through dlsym, because a call by name could reach the program's own definitions. Two
 * measures judge a result: Same wants identical bits, UlpsApart counts float steps. The last test
 * checks that ordinary calls such as sinf and std::cos give the portable results.
 */
#include "engine/math/portable_math.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace cr::testing {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

/// The C library's own function of that name (the program's definitions come first in the search,
/// so the library's is the next one).
template <typename F>
F* Libm(const char* name) {
  auto* found = reinterpret_cast<F*>(dlsym(RTLD_NEXT, name));
  // The ASSERT macros return without a value, so they cannot be used in a function returning a
  // pointer. The failure is recorded and null handed back; callers must check it before calling
  // through it.
  if (!found) ADD_FAILURE() << "no " << name << " in the C library";
  return found;
}

/// How many floats lie between a and b (0 when both are the same number, signed zeros apart).
std::int64_t UlpsApart(float a, float b) {
  // Float bits are sign and magnitude, so as integers the negatives run backwards. Subtracting
  // them from 0x80000000 puts all floats on one rising line: -0 (0x80000000) becomes 0 like +0,
  // and the least negative denormal (0x80000001) becomes -1, two steps from its positive twin at
  // 1. The 64-bit type keeps the difference from overflowing.
  auto ordered = [](float f) {
    const auto bits = static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(f));
    return bits & 0x80000000 ? 0x80000000 - bits : bits;
  };
  return std::llabs(ordered(a) - ordered(b));
}

// Stricter than == about zeros, as +0 and -0 have different bits, and looser about NaN, where any
// two count as equal whatever their sign or payload.
bool Same(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST(PortableMath, EdgeCasesComeOutAsTheCStandardSays) {
  const float pi = static_cast<float>(M_PI);
  const float halfPi = static_cast<float>(M_PI_2);
  struct Case {
    const char* what;
    float got;
    float expected;
  };
  // Zeros carry their sign because Same tells them apart, and for atan2 the sign picks the side of
  // the branch cut: +0 over -0 is pi, not 0. Overflow and underflow have rows too: e^100 is about
  // 2.7e43, beyond the largest float (3.4e38), so infinity; e^-200 is below the least denormal, so
  // 0.
  const Case cases[] = {
      {"sin 0", portable::Sin(0.0f), 0.0f},
      {"sin -0", portable::Sin(-0.0f), -0.0f},
      {"cos 0", portable::Cos(0.0f), 1.0f},
      {"cos -0", portable::Cos(-0.0f), 1.0f},
      {"sin inf", portable::Sin(kInf), kNaN},
      {"cos -inf", portable::Cos(-kInf), kNaN},
      {"sin nan", portable::Sin(kNaN), kNaN},
      {"tan -0", portable::Tan(-0.0f), -0.0f},
      {"atan2 +0 +0", portable::Atan2(0.0f, 0.0f), 0.0f},
      {"atan2 -0 +0", portable::Atan2(-0.0f, 0.0f), -0.0f},
      {"atan2 +0 -0", portable::Atan2(0.0f, -0.0f), pi},
      {"atan2 -0 -1", portable::Atan2(-0.0f, -1.0f), -pi},
      {"atan2 1 0", portable::Atan2(1.0f, 0.0f), halfPi},
      {"atan2 -1 -0", portable::Atan2(-1.0f, -0.0f), -halfPi},
      {"atan2 inf inf", portable::Atan2(kInf, kInf), static_cast<float>(M_PI_4)},
      {"atan2 inf -inf", portable::Atan2(kInf, -kInf), static_cast<float>(3 * M_PI_4)},
      {"atan2 1 inf", portable::Atan2(1.0f, kInf), 0.0f},
      {"atan2 -1 -inf", portable::Atan2(-1.0f, -kInf), -pi},
      {"atan2 nan 1", portable::Atan2(kNaN, 1.0f), kNaN},
      {"acos 1", portable::Acos(1.0f), 0.0f},
      {"acos -1", portable::Acos(-1.0f), pi},
      {"acos 0", portable::Acos(0.0f), halfPi},
      {"acos 1.5", portable::Acos(1.5f), kNaN},
      {"exp 0", portable::Exp(0.0f), 1.0f},
      {"exp -inf", portable::Exp(-kInf), 0.0f},
      {"exp inf", portable::Exp(kInf), kInf},
      {"exp 100", portable::Exp(100.0f), kInf},
      {"exp -200", portable::Exp(-200.0f), 0.0f},
      {"exp2 10", portable::Exp2(10.0f), 1024.0f},
      {"exp2 -3", portable::Exp2(-3.0f), 0.125f},
      {"exp2 -149", portable::Exp2(-149.0f), std::numeric_limits<float>::denorm_min()},
      {"exp2 128", portable::Exp2(128.0f), kInf},
      {"log2 1", portable::Log2(1.0f), 0.0f},
      {"log2 1024", portable::Log2(1024.0f), 10.0f},
      {"log2 least float", portable::Log2(std::numeric_limits<float>::denorm_min()), -149.0f},
      {"log2 0", portable::Log2(0.0f), -kInf},
      {"log2 -1", portable::Log2(-1.0f), kNaN},
      {"log2 inf", portable::Log2(kInf), kInf},
      {"hypot 3 4", portable::Hypot(3.0f, 4.0f), 5.0f},
      {"hypot nan inf", portable::Hypot(kNaN, kInf), kInf},
      {"hypot largest", portable::Hypot(3e38f, 3e38f), kInf},
      {"hypot -0 0", portable::Hypot(-0.0f, 0.0f), 0.0f},
  };
  for (const Case& c : cases) EXPECT_TRUE(Same(c.got, c.expected)) << c.what << ": " << c.got << " for " << c.expected;
  EXPECT_EQ(portable::Atan2(-0.0, -0.0), -M_PI);
  EXPECT_EQ(portable::Hypot(3.0, 4.0), 5.0);
  // The squares, 1e600, overflow a double although the length, about 1.41e300, fits, so a plain
  // sqrt(x*x + y*y) would give infinity here.
  EXPECT_EQ(portable::Hypot(1e300, 1e300), std::hypot(1e300, 1e300));
  EXPECT_EQ(portable::Hypot(-std::numeric_limits<double>::infinity(), 1.0), std::numeric_limits<double>::infinity());
}

TEST(PortableMath, SineAndCosineTogetherAreEachOnItsOwn) {
  for (float x = -1000.0f; x < 1000.0f; x += 0.37f) {
    float s, c;
    portable::SinCos(x, s, c);
    ASSERT_TRUE(Same(s, portable::Sin(x)) && Same(c, portable::Cos(x))) << x;
  }
}

/// Every function against the C library's double precision rounded to float, over a spread of
/// floats from tiny to huge (a float's bits stepped by a prime): within one float step, and
/// nearly always the same float.
TEST(PortableMath, WithinAFloatStepOfTheCLibrarysDoublePrecision) {
  using Unary = double(double);
  using Binary = double(double, double);
  struct Function {
    const char* name;
    float (*ours)(float);
    Unary* reference;
    float low, high;
  };
  // The ranges reach just past where a float result overflows or vanishes: exp tops out near 88.7
  // and reaches 0 near -104, so -110 to 90 covers both ends. For acos the range is the whole
  // domain.
  const Function unary[] = {
      {"sin", portable::Sin, Libm<Unary>("sin"), -1e30f, 1e30f},
      {"cos", portable::Cos, Libm<Unary>("cos"), -1e30f, 1e30f},
      {"tan", portable::Tan, Libm<Unary>("tan"), -1e30f, 1e30f},
      {"acos", portable::Acos, Libm<Unary>("acos"), -1.0f, 1.0f},
      {"exp", portable::Exp, Libm<Unary>("exp"), -110.0f, 90.0f},
      {"exp2", portable::Exp2, Libm<Unary>("exp2"), -155.0f, 130.0f},
      {"log2", portable::Log2, Libm<Unary>("log2"), 0.0f, 3e38f},
  };
  auto* referenceAtan2 = Libm<Binary>("atan2");
  auto* referenceHypot = Libm<Binary>("hypot");
  ASSERT_TRUE(referenceAtan2 && referenceHypot);
  for (const Function& f : unary) {
    ASSERT_TRUE(f.reference);
    int compared = 0, differing = 0;
    // The end is the bit pattern of -infinity. Stopping there leaves more than 8 million values
    // before 2^32, so adding 7919 cannot wrap round and loop forever. NaN patterns met on the way
    // fail both range comparisons below and are skipped.
    for (std::uint32_t bits = 0; bits < 0xff800000u; bits += 7919) {
      const float x = std::bit_cast<float>(bits);
      for (const float v : {x, -x}) {
        if (!(v >= f.low && v <= f.high)) continue;
        const float expected = static_cast<float>(f.reference(v));
        const float got = f.ours(v);
        ++compared;
        if (!Same(got, expected)) ++differing;
        ASSERT_LE(UlpsApart(got, expected), 1) << f.name << "(" << v << ") = " << got << ", not " << expected;
      }
    }
    EXPECT_GT(compared, 100000) << f.name;
    // One result in 10,000 may differ, plus one for small counts: of 500,000 compared, at most 50.
    // The minimum above keeps a range that filters out nearly everything from passing unnoticed.
    EXPECT_LT(differing, compared / 10000 + 1) << f.name << ": " << differing << " of " << compared;
  }
  int differing = 0;
  // Each y meets every x, so the steps are far coarser than above: 277 values of y against some
  // 3,300 bit patterns for x, each with both signs, come to about 1.8 million pairs.
  for (std::uint32_t bits = 0; bits < 0xff800000u; bits += 15485863) {
    const float y = std::bit_cast<float>(bits);
    if (std::isnan(y)) continue;
    for (std::uint32_t other = 0; other < 0xff800000u; other += 1299709) {
      if (std::isnan(std::bit_cast<float>(other))) continue;
      for (const float x : {std::bit_cast<float>(other), -std::bit_cast<float>(other)}) {
        const float atan2Expected = static_cast<float>(referenceAtan2(y, x));
        const float hypotExpected = static_cast<float>(referenceHypot(y, x));
        ASSERT_LE(UlpsApart(portable::Atan2(y, x), atan2Expected), 1) << "atan2(" << y << ", " << x << ")";
        ASSERT_LE(UlpsApart(portable::Hypot(y, x), hypotExpected), 1) << "hypot(" << y << ", " << x << ")";
        differing += !Same(portable::Atan2(y, x), atan2Expected) + !Same(portable::Hypot(y, x), hypotExpected);
        // The factors push the values off the float grid, so the double overloads are tried on
        // arguments that use digits a float lacks. The tolerance is relative, a few double steps
        // wide, and an expected 0 must be met exactly.
        const double dy = static_cast<double>(y) * 1.0000001, dx = static_cast<double>(x) * 0.9999999;
        ASSERT_NEAR(portable::Atan2(dy, dx), referenceAtan2(dy, dx), 1e-15 * std::fabs(referenceAtan2(dy, dx)));
        if (std::isfinite(referenceHypot(dy, dx))) {
          ASSERT_NEAR(portable::Hypot(dy, dx), referenceHypot(dy, dx), 1e-15 * referenceHypot(dy, dx));
        }
      }
    }
  }
  EXPECT_LT(differing, 20);
}

/// The names every caller links: the program's, not the C library's.
TEST(PortableMath, TheCLibraryNamesAreThesePortableFunctions) {
  volatile float seen = 123.456f;  // not a constant the compiler could work out itself
  const float x = seen;
  EXPECT_TRUE(Same(sinf(x), portable::Sin(x)));
  EXPECT_TRUE(Same(std::cos(x), portable::Cos(x)));
  EXPECT_TRUE(Same(std::atan2(x, 7.0f), portable::Atan2(x, 7.0f)));
  EXPECT_TRUE(Same(std::exp(x / 50), portable::Exp(x / 50)));
  // The default lookup must find the same function the linker bound here, which needs the
  // program's sincosf to be visible to the dynamic linker. The next one along must be another, or
  // Libm would be comparing the portable functions with themselves.
  EXPECT_EQ(reinterpret_cast<void*>(dlsym(RTLD_DEFAULT, "sincosf")), reinterpret_cast<void*>(&sincosf));
  EXPECT_NE(reinterpret_cast<void*>(dlsym(RTLD_NEXT, "sincosf")), reinterpret_cast<void*>(&sincosf));
}

}  // namespace
}  // namespace cr::testing
