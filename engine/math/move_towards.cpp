#include "engine/math/move_towards.h"

#include <glm/geometric.hpp>

namespace cr {
namespace {

// glm::length of a float is its absolute value, so one body serves scalars and vectors.
template <typename V>
V Step(V current, V target, float maxDelta) {
  const V delta = target - current;
  const float distance = glm::length(delta);
  if (distance == 0.0f || distance <= maxDelta) return target;
  return current + delta * (maxDelta / distance);
}

}  // namespace

float MoveTowards(float current, float target, float maxDelta) { return Step(current, target, maxDelta); }
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) { return Step(current, target, maxDelta); }
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) { return Step(current, target, maxDelta); }

}  // namespace cr
