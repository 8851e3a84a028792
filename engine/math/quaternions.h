#pragma once
#include "engine/math/types.h"

namespace cr {

// Euler angles are in degrees and follow the Z-X-Y convention: a rotation (x, y, z) turns by z about
// the z axis first, then by x about the x axis, then by y about the y axis (q = qy · qx · qz). The
// 2D game only turns about z, where the three read-outs are simply (0, 0, angle).

/// Spherical interpolation from a to b along the shorter arc; t is clamped to 0..1.
Quat Slerp(Quat a, Quat b, float t);

/// Normalised linear interpolation from a to b along the shorter arc; t is clamped to 0..1.
/// Cheaper than Slerp, with uneven speed over wide angles.
Quat Nlerp(Quat a, Quat b, float t);

/// Rotation from Z-X-Y Euler angles in degrees.
Quat QuatFromEulerDegrees(Vec3 degrees);

/// Z-X-Y Euler angles in degrees of a unit quaternion, each in [0, 360); x is chosen in the
/// upper or lower quarter (±90°), and at ±90° (gimbal lock) z is 0 and y carries the whole turn.
Vec3 EulerDegrees(Quat rotation);

/// Rotation of `degrees` about `axis` (any length); a zero axis gives the identity.
Quat AngleAxis(float degrees, Vec3 axis);

/// Rotation about z that makes the local right axis (+x) point along `direction` projected on the
/// XY plane; the identity when that projection is zero.
Quat RotateRightTowards(Vec3 direction);

/// The z angle of a rotation in degrees in [0, 360): the z of EulerDegrees, which for a pure
/// rotation about z is that rotation's angle.
float ZAngleDegrees(Quat rotation);

}  // namespace cr
