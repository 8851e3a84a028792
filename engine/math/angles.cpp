#include "engine/math/angles.h"

#include <cmath>

#include "engine/math/move_towards.h"

namespace cr {

float Repeat(float t, float length) {
  // fmod is exact; adding length to a tiny negative remainder can round up to length itself, and a
  // remainder of −0 would print as "-0": both read as 0.
  float r = std::fmod(t, length);
  if (r < 0.0f) r += length;
  return (r != 0.0f && r < length) ? r : 0.0f;
}

float Angle360(float degrees) { return Repeat(degrees, 360.0f); }

float DeltaAngle(float current, float target) {
  const float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

}  // namespace cr
