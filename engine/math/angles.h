#pragma once

namespace cr {

/// `t` wrapped into [0, length), like a modulo that is never negative. `length` must be > 0.
float Repeat(float t, float length);

/// Any angle in degrees read out in [0, 360): an upright body reads 0, −10 reads 350, 720.5 reads 0.5.
float Angle360(float degrees);

/// Shortest signed turn in degrees from `current` to `target`, in (−180, 180].
float DeltaAngle(float current, float target);

/// Turns `current` towards `target` (degrees) by at most `maxDelta` the short way round; returns
/// exactly `target` once within reach. The result is not wrapped into 0..360.
float MoveTowardsAngle(float current, float target, float maxDelta);

}  // namespace cr
