#pragma once
#include <limits>

#include "engine/math/types.h"

namespace cr {

/// One step of a critically damped spring (Lowe, Game Programming Gems 4) from `current` towards
/// `target`. `velocity` is the caller's state, read and written each step. `smoothTime` is roughly
/// the time to reach the target (floored at 1e-4 s); `maxSpeed` caps the distance the spring pulls
/// from to maxSpeed · smoothTime. A step that would pass the target lands exactly on it and zeroes
/// `velocity`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
/// Vector form of SmoothDamp; `maxSpeed` limits the length of the pull.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());
/// Vector form of SmoothDamp; `maxSpeed` limits the length of the pull.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace cr
