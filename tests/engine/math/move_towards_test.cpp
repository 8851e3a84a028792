/*
 * Checks MoveTowards for floats and for 2D and 3D vectors, first with single steps and then with
 * repeated ones. A step that reaches or passes the target must return the target itself, which is
 * why many checks compare exactly.
 */
#include "engine/math/move_towards.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace cr {
namespace {

TEST(MoveTowards, FloatTable) {
  struct Row {
    float current, target, maxDelta, expected;
  };
  const Row rows[] = {
      {0.0f, 10.0f, 3.0f, 3.0f},   {10.0f, 0.0f, 3.0f, 7.0f},   {0.0f, 10.0f, 10.0f, 10.0f},
      {0.0f, 10.0f, 20.0f, 10.0f}, {5.0f, 5.0f, 1.0f, 5.0f},    {5.0f, 5.0f, 0.0f, 5.0f},
      {0.0f, 10.0f, 0.0f, 0.0f},   {0.0f, 10.0f, -2.0f, -2.0f},  // a negative step moves away
      {-4.0f, -1.0f, 1.0f, -3.0f},
  };
  for (const Row& row : rows) {
    EXPECT_FLOAT_EQ(MoveTowards(row.current, row.target, row.maxDelta), row.expected)
        << row.current << " -> " << row.target << " by " << row.maxDelta;
  }
}

TEST(MoveTowards, VectorsStepAlongTheLine) {
  // The distance is 5, so a step of 1 covers a fifth of (3, 4) and gives (0.6, 0.8).
  const Vec2 half = MoveTowards(Vec2{0, 0}, Vec2{3, 4}, 1.0f);
  EXPECT_FLOAT_EQ(half.x, 0.6f);
  EXPECT_FLOAT_EQ(half.y, 0.8f);
  EXPECT_EQ(MoveTowards(Vec2{0, 0}, Vec2{3, 4}, 5.0f), (Vec2{3, 4}));
  EXPECT_EQ(MoveTowards(Vec2{0, 0}, Vec2{3, 4}, 50.0f), (Vec2{3, 4}));
  // With no distance left there is no direction to divide out, and the result must not turn into
  // NaN.
  EXPECT_EQ(MoveTowards(Vec2{1, 1}, Vec2{1, 1}, 0.0f), (Vec2{1, 1}));

  const Vec3 step = MoveTowards(Vec3{1, 1, 1}, Vec3{1, 1, 4}, 1.0f);
  EXPECT_FLOAT_EQ(step.z, 2.0f);
  EXPECT_EQ(step.x, 1.0f);
  EXPECT_EQ(step.y, 1.0f);
}

// Repeated steps with awkward sizes must land exactly on the target, never past it.
TEST(MoveTowards, RepeatedStepsArriveExactlyWithoutOvershoot) {
  float value = 0.1f;
  int steps = 0;
  for (; steps < 100 && value != 1.0f; ++steps) {
    value = MoveTowards(value, 1.0f, 0.07f);
    ASSERT_LE(value, 1.0f);
  }
  EXPECT_EQ(value, 1.0f);
  // 0.9 / 0.07 is about 12.9: twelve full steps reach roughly 0.94 and the thirteenth lands.
  EXPECT_EQ(steps, 13);

  const Vec3 target{-2.3f, 7.1f, 0.3f};
  Vec3 point{0.7f, -1.9f, 0.0f};
  float remaining = glm::distance(point, target);
  for (steps = 0; steps < 100 && point != target; ++steps) {
    point = MoveTowards(point, target, 0.33f);
    const float now = glm::distance(point, target);
    // Strictly less, so a step that stalls or moves away fails at once.
    ASSERT_LT(now, remaining);
    remaining = now;
  }
  EXPECT_EQ(point, target);
}

}  // namespace
}  // namespace cr
