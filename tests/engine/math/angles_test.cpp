/*
 * Checks the angle helpers in degrees, mostly with tables of inputs and expected results. The
 * cases gather where wrapping goes wrong: exact multiples of the range, negative input, half turns
 * and values that round up to 360.
 */
#include "engine/math/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cr {
namespace {

TEST(Angles, Angle360ReadsZeroToBelow360) {
  struct Row {
    float degrees, expected;
  };
  const Row rows[] = {
      {0.0f, 0.0f},    {90.0f, 90.0f},   {359.5f, 359.5f}, {360.0f, 0.0f},      {720.5f, 0.5f},
      {1080.0f, 0.0f}, {-10.0f, 350.0f}, {-90.0f, 270.0f}, {-360.0f, 0.0f},     {-720.25f, 359.75f},
      {-0.0f, 0.0f},   {1e-6f, 1e-6f},   {36000.5f, 0.5f}, {-36000.5f, 359.5f},
  };
  for (const Row& row : rows) {
    const float angle = Angle360(row.degrees);
    EXPECT_FLOAT_EQ(angle, row.expected) << row.degrees;
    // EXPECT_FLOAT_EQ takes -0 and 0 as equal, so the sign bit needs its own check; -360 is a row
    // that could come out as -0.
    EXPECT_FALSE(std::signbit(angle)) << row.degrees << " reads as -0";
  }
  // 360 − 1e-6 rounds to 360 in float: the read-out must still stay below 360.
  EXPECT_EQ(Angle360(-1e-6f), 0.0f);
}

TEST(Angles, RepeatWrapsIntoRange) {
  EXPECT_FLOAT_EQ(Repeat(5.5f, 2.0f), 1.5f);
  EXPECT_FLOAT_EQ(Repeat(-0.5f, 2.0f), 1.5f);
  EXPECT_EQ(Repeat(4.0f, 2.0f), 0.0f);
  EXPECT_EQ(Repeat(-4.0f, 2.0f), 0.0f);
  EXPECT_FLOAT_EQ(Repeat(0.25f, 1.0f), 0.25f);
}

// The result lies above -180 and up to 180. A half turn reads as +180 in both directions, while 0
// to 181 becomes -179.
TEST(Angles, DeltaAngleIsTheShortestSignedTurn) {
  struct Row {
    float current, target, expected;
  };
  const Row rows[] = {
      {0.0f, 90.0f, 90.0f},      {90.0f, 0.0f, -90.0f},  {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f},
      {0.0f, 180.0f, 180.0f},    {180.0f, 0.0f, 180.0f}, {0.0f, -180.0f, 180.0f}, {0.0f, 181.0f, -179.0f},
      {0.0f, 540.0f, 180.0f},    {720.0f, 30.0f, 30.0f}, {-30.0f, 30.0f, 60.0f},  {45.0f, 45.0f, 0.0f},
      {-170.0f, 170.0f, -20.0f},
  };
  for (const Row& row : rows) {
    EXPECT_FLOAT_EQ(DeltaAngle(row.current, row.target), row.expected) << row.current << " -> " << row.target;
  }
}

TEST(Angles, MoveTowardsAngleTakesTheShortWayAndArrivesExactly) {
  EXPECT_FLOAT_EQ(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  EXPECT_FLOAT_EQ(MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
  EXPECT_EQ(MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
  EXPECT_EQ(MoveTowardsAngle(0.0f, 90.0f, 0.0f), 0.0f);

  float angle = 300.0f;
  // From 300 to 20 is a turn of 80, so eleven steps cover 77 and the twelfth lands. The limit of
  // 20 ends the loop if it never does.
  for (int i = 0; i < 20 && angle != 20.0f; ++i) angle = MoveTowardsAngle(angle, 20.0f, 7.0f);
  EXPECT_EQ(angle, 20.0f);
}

}  // namespace
}  // namespace cr
