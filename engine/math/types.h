#pragma once
#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace cr {

/// 2D vector (x, y) in world units.
using Vec2 = glm::vec2;
/// 3D vector; transforms keep positions in 3D even though the game is played in the XY plane.
using Vec3 = glm::vec3;
/// Unit quaternion for rotations; glm's constructor order is (w, x, y, z).
using Quat = glm::quat;

/// Linear RGBA colour with components in 0..1; opaque unless alpha is given.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  /// Exact component-wise equality.
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace cr
