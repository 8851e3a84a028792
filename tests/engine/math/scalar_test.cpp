/*
 * Checks the small scalar helpers at and beyond the ends of their ranges, and the default alpha of
 * Color. Lerp and InverseLerp clamp their results to the range, while LerpUnclamped runs past it.
 */
#include "engine/math/scalar.h"

#include <gtest/gtest.h>

#include "engine/math/types.h"

namespace cr {
namespace {

TEST(Scalar, ClampAndInterpolation) {
  EXPECT_EQ(Clamp(5, 0, 3), 3);
  EXPECT_EQ(Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Clamp(2.0f, 0.0f, 3.0f), 2.0f);
  EXPECT_EQ(Clamp(2.0f, 3.0f, 1.0f), 3.0f);  // crossed bounds: min wins
  EXPECT_EQ(Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Clamp01(-0.5f), 0.0f);

  EXPECT_FLOAT_EQ(Lerp(10.0f, 20.0f, 0.25f), 12.5f);
  EXPECT_EQ(Lerp(10.0f, 20.0f, 2.0f), 20.0f);
  EXPECT_EQ(Lerp(10.0f, 20.0f, -1.0f), 10.0f);
  // 10 + (20 - 10) * 2 = 30, where Lerp stops at 20.
  EXPECT_FLOAT_EQ(LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
  EXPECT_FLOAT_EQ(LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f);

  EXPECT_FLOAT_EQ(InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
  // (12.5 - 20) / (10 - 20) = 0.75, so a falling range needs no swapping by the caller.
  EXPECT_FLOAT_EQ(InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);  // reversed range
  EXPECT_EQ(InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  EXPECT_EQ(InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
  EXPECT_EQ(InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);  // empty range, no division by zero
}

TEST(Scalar, SignIsNeverZero) {
  EXPECT_EQ(Sign(3.0f), 1.0f);
  EXPECT_EQ(Sign(-3.0f), -1.0f);
  EXPECT_EQ(Sign(0.0f), 1.0f);
  // Negative zero counts as positive, so the sign bit alone does not decide.
  EXPECT_EQ(Sign(-0.0f), 1.0f);
}

TEST(Color, IsOpaqueUnlessAlphaIsGiven) {
  EXPECT_EQ((Color{1.0f, 0.5f, 0.0f}), (Color{1.0f, 0.5f, 0.0f, 1.0f}));
  EXPECT_NE((Color{1.0f, 0.5f, 0.0f}), (Color{1.0f, 0.5f, 0.0f, 0.5f}));
  EXPECT_NE((Color{1.0f, 0.5f, 0.0f}), (Color{1.0f, 0.5f, 0.1f}));
}

}  // namespace
}  // namespace cr
