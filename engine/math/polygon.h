#pragma once
#include <vector>

#include "engine/math/types.h"

namespace cr {

/// Points closer than `weld` to an earlier point dropped, as Box2D does before building a polygon.
std::vector<Vec2> WeldPoints(const std::vector<Vec2>& points, float weld);

/// Convex hull, counter-clockwise, collinear points dropped.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);

/// Twice the signed area (positive when counter-clockwise).
float TwiceSignedArea(const std::vector<Vec2>& outline);

/// Splits a simple outline (either winding) into convex pieces of at most `maxVertices`: the outline
/// itself when it is convex and small enough, else triangles (ear clipping). Returns false when the
/// outline could not be split entirely (self-intersecting); `pieces` then holds what was found.
bool ConvexPieces(const std::vector<Vec2>& outline, int maxVertices, std::vector<std::vector<Vec2>>& pieces);

}  // namespace cr
