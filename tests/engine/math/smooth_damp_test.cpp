#include "engine/math/smooth_damp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cr {
namespace {

// The spring step written out in double, straight from the formula, without the snap rule.
struct Expected {
  double position;
  double velocity;
};
Expected Formula(double current, double target, double velocity, double smoothTime, double deltaTime,
                 double maxSpeed = INFINITY) {
  const double omega = 2.0 / smoothTime;
  const double x = omega * deltaTime;
  const double k = 1.0 / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x);
  const double maxChange = maxSpeed * smoothTime;
  const double change = std::fmax(-maxChange, std::fmin(current - target, maxChange));
  const double goal = current - change;
  const double temp = (velocity + omega * change) * deltaTime;
  return {goal + (change + temp) * k, (velocity - omega * temp) * k};
}

struct Row {
  float current, target, velocity, smoothTime, deltaTime, maxSpeed;
};
const Row kRows[] = {
    {0.0f, 10.0f, 0.0f, 0.3f, 1.0f / 60.0f, INFINITY},
    {10.0f, 0.0f, -5.0f, 0.5f, 0.02f, INFINITY},
    {-3.0f, 4.0f, 2.0f, 1.0f, 0.1f, INFINITY},
    {5.0f, 5.5f, 0.0f, 0.2f, 1.0f / 60.0f, INFINITY},
    {0.0f, 10.0f, -20.0f, 0.3f, 1.0f / 60.0f, INFINITY},  // moving away at first
    {0.0f, 100.0f, 0.0f, 1.0f, 0.1f, 5.0f},               // pull capped at 5 · 1
    {50.0f, -50.0f, -3.0f, 0.5f, 0.05f, 2.0f},
};

TEST(SmoothDamp, FloatMatchesTheFormula) {
  for (const Row& row : kRows) {
    const Expected expected =
        Formula(row.current, row.target, row.velocity, row.smoothTime, row.deltaTime, row.maxSpeed);
    ASSERT_LT((row.target - row.current) * (expected.position - row.target), 0.0) << "row would snap";
    float velocity = row.velocity;
    const float position = SmoothDamp(row.current, row.target, velocity, row.smoothTime, row.deltaTime, row.maxSpeed);
    EXPECT_NEAR(position, expected.position, 1e-5 * (1.0 + std::fabs(expected.position))) << row.current;
    EXPECT_NEAR(velocity, expected.velocity, 1e-5 * (1.0 + std::fabs(expected.velocity))) << row.current;
  }
}

// Without a cap and away from the snap the spring acts on each axis on its own.
TEST(SmoothDamp, VectorsMatchTheFloatStepPerAxis) {
  const Vec3 current{0.0f, 10.0f, -3.0f};
  const Vec3 target{10.0f, 0.0f, 4.0f};
  const Vec3 start{0.0f, -5.0f, 2.0f};
  Vec3 velocity = start;
  const Vec3 position = SmoothDamp(current, target, velocity, 0.4f, 0.05f);
  Vec2 velocity2{start.x, start.y};
  const Vec2 position2 = SmoothDamp(Vec2{current.x, current.y}, Vec2{target.x, target.y}, velocity2, 0.4f, 0.05f);
  for (int i = 0; i < 3; ++i) {
    float axisVelocity = start[i];
    const float axis = SmoothDamp(current[i], target[i], axisVelocity, 0.4f, 0.05f);
    EXPECT_FLOAT_EQ(position[i], axis) << i;
    EXPECT_FLOAT_EQ(velocity[i], axisVelocity) << i;
    if (i < 2) {
      EXPECT_FLOAT_EQ(position2[i], axis) << i;
      EXPECT_FLOAT_EQ(velocity2[i], axisVelocity) << i;
    }
  }
}

TEST(SmoothDamp, AStepThatWouldOvershootLandsOnTheTarget) {
  // Fast towards a near target: the bare formula passes it.
  ASSERT_GT(Formula(0.0, 1.0, 100.0, 0.3, 0.1).position, 1.0);
  float velocity = 100.0f;
  EXPECT_EQ(SmoothDamp(0.0f, 1.0f, velocity, 0.3f, 0.1f), 1.0f);
  EXPECT_EQ(velocity, 0.0f);

  ASSERT_LT(Formula(0.0, -1.0, -100.0, 0.3, 0.1).position, -1.0);
  velocity = -100.0f;
  EXPECT_EQ(SmoothDamp(0.0f, -1.0f, velocity, 0.3f, 0.1f), -1.0f);
  EXPECT_EQ(velocity, 0.0f);

  // Vectors snap on the sign of the dot product: passing the target along the line to it snaps,
  // even with sideways speed...
  Vec2 velocity2{100.0f, 5.0f};
  EXPECT_EQ(SmoothDamp(Vec2{0, 0}, Vec2{1, 0}, velocity2, 0.3f, 0.1f), (Vec2{1, 0}));
  EXPECT_EQ(velocity2, (Vec2{0, 0}));
  // ...while a large sideways swing that has not passed the target does not.
  velocity2 = {0.0f, 100.0f};
  const Vec2 swung = SmoothDamp(Vec2{0, 0}, Vec2{10, 0}, velocity2, 0.3f, 0.1f);
  EXPECT_LT(swung.x, 10.0f);
  EXPECT_GT(swung.y, 1.0f);
  EXPECT_NE(velocity2, (Vec2{0, 0}));

  Vec3 velocity3{0.0f, 0.0f, -80.0f};
  EXPECT_EQ(SmoothDamp(Vec3{1, 2, 3}, Vec3{1, 2, 2}, velocity3, 0.2f, 0.1f), (Vec3{1, 2, 2}));
  EXPECT_EQ(velocity3, (Vec3{0, 0, 0}));
}

TEST(SmoothDamp, RepeatedStepsConvergeWithoutOvershoot) {
  for (float startVelocity : {0.0f, 30.0f, -20.0f}) {
    float position = 0.0f;
    float velocity = startVelocity;
    for (int frame = 0; frame < 600; ++frame) {
      position = SmoothDamp(position, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
      ASSERT_LE(position, 10.0f) << "frame " << frame << " from velocity " << startVelocity;
    }
    EXPECT_NEAR(position, 10.0f, 1e-4f) << startVelocity;
    EXPECT_NEAR(velocity, 0.0f, 1e-3f) << startVelocity;
  }

  Vec2 point{-4.0f, 3.0f};
  Vec2 velocity{0.0f, 0.0f};
  const Vec2 target{6.0f, -2.0f};
  const Vec2 toTarget = target - point;
  for (int frame = 0; frame < 600; ++frame) {
    point = SmoothDamp(point, target, velocity, 0.5f, 1.0f / 60.0f);
    const Vec2 past = point - target;
    ASSERT_LE(past.x * toTarget.x + past.y * toTarget.y, 0.0f) << "frame " << frame;
  }
  EXPECT_NEAR(point.x, target.x, 1e-4f);
  EXPECT_NEAR(point.y, target.y, 1e-4f);
}

TEST(SmoothDamp, MaxSpeedCapsTheChase) {
  float position = 0.0f;
  float velocity = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {
    const float before = position;
    position = SmoothDamp(position, 1000.0f, velocity, 0.5f, 1.0f / 60.0f, 4.0f);
    ASSERT_LE(velocity, 4.0f * 1.0001f) << "frame " << frame;
    ASSERT_LE(position - before, 4.0f / 60.0f * 1.0001f) << "frame " << frame;
  }
  // Settles just under the cap: the step's stand-in for exp(−x) lags it by about x/4.
  EXPECT_GT(velocity, 4.0f * 0.97f);
}

TEST(SmoothDamp, DegenerateTimes) {
  // A zero or negative smooth time is floored, not divided by.
  for (float smoothTime : {0.0f, -1.0f}) {
    float velocity = 0.0f;
    float floored = 0.0f;
    const float position = SmoothDamp(0.0f, 1.0f, velocity, smoothTime, 1.0f / 60.0f);
    const float expected = SmoothDamp(0.0f, 1.0f, floored, 1e-4f, 1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(position));
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_EQ(position, expected);
    EXPECT_EQ(velocity, floored);
  }
  // No time passing moves nothing and keeps the velocity.
  float velocity = 2.5f;
  EXPECT_FLOAT_EQ(SmoothDamp(3.0f, 7.0f, velocity, 0.3f, 0.0f), 3.0f);
  EXPECT_EQ(velocity, 2.5f);
  // Already there and at rest: stays put.
  velocity = 0.0f;
  EXPECT_EQ(SmoothDamp(7.0f, 7.0f, velocity, 0.3f, 1.0f / 60.0f), 7.0f);
  EXPECT_EQ(velocity, 0.0f);
}

}  // namespace
}  // namespace cr
