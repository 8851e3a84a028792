#pragma once
#include <vector>

#include "engine/math/types.h"

namespace cr {

/// A path through control points (x, y, smoothness) with rounded corners, for shapes a designer
/// types by hand. A point's smoothness (0..1) is how much of its two half-segments the corner's
/// curve takes: 0 keeps a sharp corner, 1 runs the curve from midpoint to midpoint, so a chain of
/// points at 1 is one smooth curve. Each curve is a quadratic Bézier with the point as its control,
/// cut into pieces no longer than `step`. An open path keeps its end points; a closed one rounds
/// every corner and does not repeat its first point.
std::vector<Vec2> RoundedPath(const std::vector<Vec3>& controls, bool closed, float step);

}  // namespace cr
