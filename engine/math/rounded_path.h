#pragma once
#include <cstddef>
#include <vector>

#include "engine/math/types.h"

namespace cr {

/// The most points RoundedPath makes: a path that would need more is refused.
inline constexpr std::size_t kMaxRoundedPathPoints = 1 << 16;

/// A path through control points (x, y, smoothness) with rounded corners, for shapes a designer
/// types by hand. A point's smoothness (0..1) is how much of its two half-segments the corner's
/// curve takes: 0 keeps a sharp corner, 1 runs the curve from midpoint to midpoint, so a chain of
/// points at 1 is one smooth curve. Each curve is a quadratic Bézier with the point as its control,
/// cut into pieces no longer than `step` (at least 0.01). An open path keeps its end points; a
/// closed one rounds every corner and does not repeat its first point. Empty when it would take
/// more than kMaxRoundedPathPoints points (RoundedPathPointCount tells beforehand).
std::vector<Vec2> RoundedPath(const std::vector<Vec3>& controls, bool closed, float step);

/// The most points RoundedPath(controls, closed, step) may make, however many that is.
double RoundedPathPointCount(const std::vector<Vec3>& controls, bool closed, float step);

}  // namespace cr
