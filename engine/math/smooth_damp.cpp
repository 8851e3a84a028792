/*
 * Advances a damped spring by one time step, with one template, Step, behind the scalar and vector
 * versions; the ClampLength and SameDirection overloads hide the difference. Step shortens the
 * pull if a cap is set, updates position and velocity together, then checks for passing the
 * target. `velocity` is the only state carried between calls, so each smoothed value needs its
 * own.
 */
#include "engine/math/smooth_damp.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace cr {
namespace {

constexpr float kMinSmoothTime = 1e-4f;

float ClampLength(float v, float maxLength) { return std::clamp(v, -maxLength, maxLength); }

template <glm::length_t N>
glm::vec<N, float> ClampLength(glm::vec<N, float> v, float maxLength) {
  const float lengthSquared = glm::dot(v, v);
  if (lengthSquared > maxLength * maxLength) v *= maxLength / std::sqrt(lengthSquared);
  return v;
}

// Signs rather than a product, which could underflow to 0 for tiny values.
bool SameDirection(float a, float b) { return (a > 0.0f && b > 0.0f) || (a < 0.0f && b < 0.0f); }

template <glm::length_t N>
bool SameDirection(glm::vec<N, float> a, glm::vec<N, float> b) {
  return glm::dot(a, b) > 0.0f;
}

template <typename V>
V Step(V current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Cheap, accurate stand-in for exp(−x).
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  V change = current - target;
  V goal = target;
  if (std::isfinite(maxSpeed)) {
    // A capped pull aims at a stand-in target at most maxSpeed · smoothTime away.
    change = ClampLength(change, maxSpeed * smoothTime);
    goal = current - change;
  }
  // Must read the old velocity before the next line replaces it. From 0 to 1 at rest, with
  // smoothTime 1 and deltaTime 0.1: k ≈ 0.819, temp = −0.2, velocity ≈ 0.328, result ≈ 0.017.
  const V temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  const V result = goal + (change + temp) * k;

  // Tests against the real target, not the capped goal. Leftover velocity would carry the next
  // step past it.
  if (SameDirection(target - current, result - target)) {
    velocity = V(0.0f);
    return target;
  }
  return result;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  return Step(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  return Step(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  return Step(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace cr
