#pragma once
#include "engine/math/types.h"

namespace cr {

/// Steps `current` straight towards `target` by at most `maxDelta`; returns exactly `target` once
/// within reach, so it never overshoots. A negative `maxDelta` moves away from the target.
float MoveTowards(float current, float target, float maxDelta);
/// Vector form of MoveTowards; `maxDelta` limits the length of the step.
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
/// Vector form of MoveTowards; `maxDelta` limits the length of the step.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

}  // namespace cr
