/*
 * Scales its tolerance with the larger operand: near 1000 a gap of 0.0005 passes and one of 0.002
 * fails.
 */
#include "engine/math/approximately.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cr {

bool Approximately(float a, float b) {
  constexpr float kFloor = 8.0f * std::numeric_limits<float>::denorm_min();
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kFloor);
  return std::fabs(b - a) < tolerance;
}

}  // namespace cr
