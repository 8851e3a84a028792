#include "engine/math/approximately.h"

#include <gtest/gtest.h>

#include <limits>

namespace cr {
namespace {

TEST(Approximately, KnownValues) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kDenorm = std::numeric_limits<float>::denorm_min();
  struct Row {
    float a, b;
    bool expected;
  };
  const Row rows[] = {
      {0.0f, 0.0f, true},
      {0.0f, -0.0f, true},
      {1.0f, 1.0f + 1e-7f, true},    // one ulp apart
      {1.0f, 1.00001f, false},       // ten times the relative tolerance
      {-1.0f, -1.0f - 1e-7f, true},  // the tolerance is on magnitudes
      {1.0f, -1.0f, false},
      {1e-40f, 2e-40f, false},        // tiny but far apart relative to the absolute floor
      {0.0f, 7.0f * kDenorm, true},   // inside the 8-denormal floor
      {0.0f, 8.0f * kDenorm, false},  // the floor itself is exclusive
      {0.0f, 1e-30f, false},
      {1e30f, 1e30f * (1.0f + 5e-7f), true},
      {1e30f, 1.00001e30f, false},
      {123456.0f, 123456.1f, true},  // 0.1 is below 1e-6 of the magnitude
      {123456.0f, 123457.0f, false},
      {kInf, kInf, false},  // inf − inf is NaN
      {std::numeric_limits<float>::quiet_NaN(), 0.0f, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Approximately(row.a, row.b), row.expected) << row.a << " vs " << row.b;
    EXPECT_EQ(Approximately(row.b, row.a), row.expected) << "symmetry: " << row.b << " vs " << row.a;
  }
}

}  // namespace
}  // namespace cr
