#include "engine/math/quaternions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/angles.h"

namespace cr {
namespace {

constexpr float kDegreesTolerance = 1e-3f;

Quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3{0, 0, 1}); }

// q and −q are the same rotation.
::testing::AssertionResult SameRotation(Quat a, Quat b) {
  if (std::fabs(glm::dot(a, b)) > 1.0f - 1e-6f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.w
                                       << ", " << b.x << ", " << b.y << ", " << b.z << ")";
}

void ExpectAngle(float actual, float expected, const char* what) {
  EXPECT_NEAR(DeltaAngle(expected, actual), 0.0f, kDegreesTolerance) << what << ": " << actual << " vs " << expected;
}

void ExpectVec(Vec3 actual, Vec3 expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "axis " << i;
}

TEST(Quaternions, InterpolationEndpointsAndClamping) {
  const Quat a = QuatFromEulerDegrees({10, 20, 30});
  const Quat b = QuatFromEulerDegrees({-40, 100, 5});
  for (auto lerp : {&Slerp, &Nlerp}) {
    EXPECT_TRUE(SameRotation(lerp(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(lerp(a, b, 1.0f), b));
    EXPECT_TRUE(SameRotation(lerp(a, b, -2.0f), a));
    EXPECT_TRUE(SameRotation(lerp(a, b, 3.0f), b));
    EXPECT_NEAR(glm::length(lerp(a, b, 0.3f)), 1.0f, 1e-6f);
  }
}

TEST(Quaternions, InterpolationTakesTheShortestArc) {
  struct Row {
    float from, to, t, expected;
  };
  const Row rows[] = {
      {0.0f, 90.0f, 0.5f, 45.0f},
      {270.0f, 10.0f, 0.5f, 320.0f},  // across 0, not back through 140
      {350.0f, 20.0f, 0.5f, 5.0f},
      {0.0f, 179.0f, 0.5f, 89.5f},
  };
  for (const Row& row : rows) {
    for (float sign : {1.0f, -1.0f}) {  // −q must not send it the long way round
      const Quat to = sign * AboutZ(row.to);
      ExpectAngle(ZAngleDegrees(Slerp(AboutZ(row.from), to, row.t)), row.expected, "slerp");
      ExpectAngle(ZAngleDegrees(Nlerp(AboutZ(row.from), to, row.t)), row.expected, "nlerp");
    }
  }
  // Slerp keeps an even speed; Nlerp runs slow at the ends of a wide arc.
  ExpectAngle(ZAngleDegrees(Slerp(AboutZ(0), AboutZ(120), 0.25f)), 30.0f, "slerp quarter");
  EXPECT_LT(ZAngleDegrees(Nlerp(AboutZ(0), AboutZ(120), 0.25f)), 29.0f);

  // Interpolating between a rotation and its negation stays on that rotation.
  const Quat q = QuatFromEulerDegrees({15, 25, 35});
  EXPECT_TRUE(SameRotation(Slerp(q, -q, 0.5f), q));
  EXPECT_TRUE(SameRotation(Nlerp(q, -q, 0.5f), q));
}

TEST(Quaternions, EulerOrderIsZThenXThenY) {
  // z first takes +x to +y, then x takes +y to +z; the other order would leave +y.
  ExpectVec(QuatFromEulerDegrees({90, 0, 90}) * Vec3{1, 0, 0}, {0, 0, 1});
  // x first takes +y to +z, then y takes +z to +x; the other order would leave +z.
  ExpectVec(QuatFromEulerDegrees({90, 90, 0}) * Vec3{0, 1, 0}, {1, 0, 0});
  // Positive z turns counter-clockwise in the XY plane.
  ExpectVec(QuatFromEulerDegrees({0, 0, 90}) * Vec3{1, 0, 0}, {0, 1, 0});
}

TEST(Quaternions, EulerRoundTripAboutZ) {
  for (float z :
       {0.0f, 0.001f, 30.0f, 90.0f, 179.0f, 180.0f, 181.0f, 270.0f, 359.0f, 359.999f, -45.0f, 450.0f, -720.0f}) {
    const Quat q = QuatFromEulerDegrees({0, 0, z});
    const Vec3 euler = EulerDegrees(q);
    EXPECT_EQ(euler.x, 0.0f) << z;
    EXPECT_EQ(euler.y, 0.0f) << z;
    ExpectAngle(euler.z, z, "z");
    ExpectAngle(ZAngleDegrees(q), z, "ZAngleDegrees");
    ExpectAngle(ZAngleDegrees(-q), z, "ZAngleDegrees of -q");
    for (float part : {euler.x, euler.y, euler.z}) {
      EXPECT_GE(part, 0.0f);
      EXPECT_LT(part, 360.0f);
    }
  }
}

TEST(Quaternions, EulerRoundTripGeneral) {
  const Vec3 angles[] = {{10, 20, 30}, {-45, 200, 300}, {80, -170, 45}, {0, 90, 0},
                         {30, 0, 0},   {-89, 10, 20},   {89, 300, 100}, {0, 0, 0}};
  for (const Vec3& a : angles) {
    const Vec3 euler = EulerDegrees(QuatFromEulerDegrees(a));
    ExpectAngle(euler.x, a.x, "x");
    ExpectAngle(euler.y, a.y, "y");
    ExpectAngle(euler.z, a.z, "z");
  }
  // Outside x's ±90° the triple changes but the rotation must survive, gimbal lock included.
  const Vec3 others[] = {{120, 30, 40}, {200, -60, 10}, {90, 30, 0}, {90, 30, 20}, {-90, 30, 20}, {270, 5, 5}};
  for (const Vec3& a : others) {
    const Quat q = QuatFromEulerDegrees(a);
    EXPECT_TRUE(SameRotation(QuatFromEulerDegrees(EulerDegrees(q)), q)) << a.x << ", " << a.y << ", " << a.z;
  }
  const Vec3 locked = EulerDegrees(QuatFromEulerDegrees({90, 30, 0}));
  ExpectAngle(locked.x, 90.0f, "locked x");
  ExpectAngle(locked.y, 30.0f, "locked y");
  ExpectAngle(locked.z, 0.0f, "locked z");
}

TEST(Quaternions, AngleAxisNormalisesTheAxis) {
  ExpectVec(AngleAxis(90.0f, {0, 0, 5}) * Vec3{1, 0, 0}, {0, 1, 0});
  ExpectVec(AngleAxis(-90.0f, {3, 0, 0}) * Vec3{0, 1, 0}, {0, 0, -1});
  EXPECT_TRUE(SameRotation(AngleAxis(90.0f, {2, 0, 0}), QuatFromEulerDegrees({90, 0, 0})));
  EXPECT_TRUE(SameRotation(AngleAxis(45.0f, {0, 0, 0}), Quat{1, 0, 0, 0}));
}

TEST(Quaternions, RotateRightTowards) {
  struct Row {
    Vec3 direction;
    float expected;
  };
  const Row rows[] = {
      {{1, 0, 0}, 0.0f},  {{0, 1, 0}, 90.0f},    {{-1, 0, 0}, 180.0f}, {{0, -1, 0}, 270.0f},
      {{1, 1, 0}, 45.0f}, {{-1, -1, 0}, 225.0f}, {{2, 2, 7}, 45.0f},   {{3, -3, 0}, 315.0f},
  };
  for (const Row& row : rows) {
    const Quat q = RotateRightTowards(row.direction);
    ExpectAngle(ZAngleDegrees(q), row.expected, "z angle");
    const Vec3 flat{row.direction.x, row.direction.y, 0.0f};
    ExpectVec(q * Vec3{1, 0, 0}, flat / glm::length(flat));
  }
  EXPECT_TRUE(SameRotation(RotateRightTowards({0, 0, 0}), Quat{1, 0, 0, 0}));
  EXPECT_TRUE(SameRotation(RotateRightTowards({0, 0, 4}), Quat{1, 0, 0, 0}));
}

}  // namespace
}  // namespace cr
