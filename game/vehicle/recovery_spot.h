#pragma once
#include <vector>

#include "engine/math/types.h"

namespace cr {

class Rigidbody2D;

/// Where a stuck rover is lifted to. Five units straight above where it lies, unless the rover
/// would not fit there upright: inside or against solid ground or a shape, with a wall right in
/// front of its nose, or over a step that it would land on with one wheel high and one low. Then
/// the nearest spot upward or back along the track where it stands upright on the ground with
/// room ahead, never over a fall-out zone; the straight lift when there is none within reach.
/// `own` are the rover's bodies, which do not count as obstacles.
Vec2 FindRecoverySpot(Vec2 stuck, const std::vector<const Rigidbody2D*>& own);

}  // namespace cr
