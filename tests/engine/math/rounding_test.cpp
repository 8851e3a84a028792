/*
 * Checks float to int rounding, where halves go to the even neighbour. Both tests walk the same
 * table, which also holds the floats next to a half, values beyond the int range, infinities and
 * NaN.
 */
#include "engine/math/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

namespace cr {
namespace {

struct RoundRow {
  float value;
  int expected;
};

const RoundRow kRoundRows[] = {
    {0.0f, 0},
    {-0.0f, 0},
    {0.5f, 0},
    {1.5f, 2},
    {2.5f, 2},
    {3.5f, 4},
    {-0.5f, 0},
    {-1.5f, -2},
    {-2.5f, -2},
    {0.49999997f, 0},  // largest float below a half
    {0.50000006f, 1},  // smallest float above a half
    {-0.49999997f, 0},
    {2.4f, 2},
    {2.6f, 3},
    {-2.6f, -3},
    {1e-45f, 0},
    {-1e-45f, 0},
    {8388607.5f, 8388608},  // last floats with a fraction (2^23 − 0.5)
    {8388606.5f, 8388606},
    {-8388607.5f, -8388608},
    {2147483520.0f, 2147483520},
    {-2147483648.0f, std::numeric_limits<int>::min()},
    {3e9f, std::numeric_limits<int>::max()},  // saturates
    {-3e9f, std::numeric_limits<int>::min()},
    {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
    {-std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
    {std::numeric_limits<float>::quiet_NaN(), 0},
};

TEST(Rounding, HalfToEvenTable) {
  for (const RoundRow& row : kRoundRows) {
    EXPECT_EQ(RoundHalfToEven(row.value), row.expected) << row.value;
    // RoundToInt is held to the same results as RoundHalfToEven.
    EXPECT_EQ(RoundToInt(row.value), row.expected) << row.value;
  }
}

TEST(Rounding, IgnoresTheFloatingPointRoundingMode) {
  // The rounding mode outlives the test, so it is saved here and put back at the end. Code that
  // leaned on the mode would round 2.5 up to 3 under FE_UPWARD, where the table wants 2.
  const int saved = std::fegetround();
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const RoundRow& row : kRoundRows) EXPECT_EQ(RoundHalfToEven(row.value), row.expected) << row.value;
  }
  std::fesetround(saved);
}

}  // namespace
}  // namespace cr
