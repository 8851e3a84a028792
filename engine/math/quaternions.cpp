#include "engine/math/quaternions.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/angles.h"
#include "engine/math/scalar.h"

namespace cr {
namespace {

const Vec3 kAxisX{1.0f, 0.0f, 0.0f};
const Vec3 kAxisY{0.0f, 1.0f, 0.0f};
const Vec3 kAxisZ{0.0f, 0.0f, 1.0f};
const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};  // (w, x, y, z)

float Degrees(double radians) { return static_cast<float>(glm::degrees(radians)); }

}  // namespace

Quat Slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat Nlerp(Quat a, Quat b, float t) {
  if (glm::dot(a, b) < 0.0f) b = -b;
  const float s = Clamp01(t);
  return glm::normalize(a * (1.0f - s) + b * s);
}

Quat QuatFromEulerDegrees(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kAxisY) * glm::angleAxis(r.x, kAxisX) * glm::angleAxis(r.z, kAxisZ);
}

Vec3 EulerDegrees(Quat rotation) {
  // Read the matrix in double: near gimbal lock the float round-off would swamp the small cos x.
  // For R = Ry·Rx·Rz:  R12 = −sin x,  (R10, R11) = cos x · (sin z, cos z),  (R02, R22) = cos x · (sin y, cos y).
  const glm::dmat3 m = glm::mat3_cast(glm::dquat(glm::normalize(rotation)));
  auto at = [&m](int row, int column) { return m[column][row]; };  // glm stores columns

  const double cosX = std::hypot(at(1, 0), at(1, 1));
  const double x = std::atan2(-at(1, 2), cosX);
  double y = 0.0;
  double z = 0.0;
  if (cosX > 1e-7) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Locked: only y ± z is defined; with z = 0, (R00, R20) = (cos y, −sin y) for either sign of x.
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  return {Angle360(Degrees(x)), Angle360(Degrees(y)), Angle360(Degrees(z))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const float length = glm::length(axis);
  if (length == 0.0f) return kIdentity;
  return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quat RotateRightTowards(Vec3 direction) {
  if (direction.x == 0.0f && direction.y == 0.0f) return kIdentity;
  return glm::angleAxis(std::atan2(direction.y, direction.x), kAxisZ);
}

float ZAngleDegrees(Quat rotation) { return EulerDegrees(rotation).z; }

}  // namespace cr
