/*
 * Prepares 2D outlines as convex shapes: it welds near points, takes hulls, measures winding and
 * cuts concave outlines into triangles. The turn tests rest on the sign of a cross product,
 * positive for a left turn. ConvexPieces therefore simplifies its outline and makes it
 * counter-clockwise before it looks for convexity or ears. The functions share no state and work
 * on copies, so the caller's points stay unchanged.
 */
#include "engine/math/polygon.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace cr {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Turn at `cur` from `prev` to `next`: positive for a left (convex, counter-clockwise) turn.
float Turn(Vec2 prev, Vec2 cur, Vec2 next) { return Cross(cur - prev, next - cur); }

// Scaling by both edge lengths makes this a limit on the sine of the turn, whatever the outline's
// size. A zero-length edge counts as straight, and so does a spike that doubles back.
bool Straight(Vec2 prev, Vec2 cur, Vec2 next) {
  const Vec2 a = cur - prev;
  const Vec2 b = next - cur;
  return std::abs(Cross(a, b)) <= 1e-6f * glm::length(a) * glm::length(b);
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching an
// ear's border blocks that ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Drops repeated and collinear vertices of a closed outline.
std::vector<Vec2> Simplify(const std::vector<Vec2>& outline) {
  std::vector<Vec2> v;
  for (Vec2 p : outline)
    if (v.empty() || p != v.back()) v.push_back(p);
  while (v.size() > 1 && v.front() == v.back()) v.pop_back();
  // Removing a vertex gives its neighbours new edges, and the one before it has already been
  // passed, so sweep until a whole pass removes nothing.
  bool changed = true;
  while (changed && v.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < v.size() && v.size() >= 3; ++i) {
      const std::size_t n = v.size();
      if (Straight(v[(i + n - 1) % n], v[i], v[(i + 1) % n])) {
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
  return v;
}

bool IsConvex(const std::vector<Vec2>& v) {
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Turn(v[(i + n - 1) % n], v[i], v[(i + 1) % n]) <= 0.0f) return false;
  return true;
}

}  // namespace

// Compares with kept points only: of three in a row spaced 0.6 · weld apart, the second goes and
// the third stays, being 1.2 · weld from the first.
std::vector<Vec2> WeldPoints(const std::vector<Vec2>& points, float weld) {
  std::vector<Vec2> kept;
  for (Vec2 p : points)
    if (std::none_of(kept.begin(), kept.end(), [&](Vec2 k) { return glm::dot(p - k, p - k) < weld * weld; }))
      kept.push_back(p);
  return kept;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<Vec2> hull;
  // Lower chain left to right, then upper chain right to left (Andrew's monotone chain).
  for (int pass = 0; pass < 2; ++pass) {
    // Keeps the second pass from popping points of the finished lower chain.
    const std::size_t start = hull.size();
    for (Vec2 p : points) {
      while (hull.size() >= start + 2 && Turn(hull[hull.size() - 2], hull.back(), p) <= 0.0f) hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back();  // the chain's last point starts the other chain
    std::reverse(points.begin(), points.end());
  }
  return hull;
}

float TwiceSignedArea(const std::vector<Vec2>& outline) {
  float area = 0.0f;
  for (std::size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
  return area;
}

bool ConvexPieces(const std::vector<Vec2>& outline, int maxVertices, std::vector<std::vector<Vec2>>& pieces) {
  std::vector<Vec2> v = Simplify(outline);
  if (v.size() < 3) return false;
  if (TwiceSignedArea(v) < 0.0f) std::reverse(v.begin(), v.end());
  if (v.size() <= static_cast<std::size_t>(maxVertices) && IsConvex(v)) {
    pieces.push_back(v);
    return true;
  }
  // Ear clipping: cut off a convex corner whose triangle holds no other vertex, until a triangle is left.
  while (v.size() > 3) {
    const std::size_t n = v.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      const Vec2 a = v[(i + n - 1) % n];
      const Vec2 b = v[i];
      const Vec2 c = v[(i + 1) % n];
      if (Turn(a, b, c) <= 0.0f) continue;
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j) {
        const Vec2 p = v[j];
        // Corners are skipped by position, not index, so another vertex at the same spot as a
        // corner does not block the ear.
        if (p != a && p != b && p != c && InTriangle(p, a, b, c)) empty = false;
      }
      if (!empty) continue;
      pieces.push_back({a, b, c});
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  if (Turn(v[0], v[1], v[2]) <= 0.0f) return false;
  pieces.push_back(v);
  return true;
}

}  // namespace cr
