#include "engine/math/rounded_path.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/scalar.h"

namespace cr {
namespace {

constexpr float kShortestStep = 0.01f;

void Append(std::vector<Vec2>& path, Vec2 point) {
  if (path.empty() || glm::distance(path.back(), point) > 1e-4f) path.push_back(point);
}

/// The corner at `at` between `before` and `after`, rounded by `smoothness`: where its curve runs
/// from and to (both `at` for a sharp corner).
struct Corner {
  Vec2 from;
  Vec2 to;
  bool sharp;
};
Corner CornerAt(Vec2 before, Vec2 at, Vec2 after, float smoothness) {
  const float s = Clamp01(smoothness) * 0.5f;
  if (s <= 0.0f) return {at, at, true};
  return {at + (before - at) * s, at + (after - at) * s, false};
}

/// How many pieces a corner's curve is cut into: any number, up to infinity, for a far point.
float PieceCount(const Corner& corner, Vec2 at, float step) {
  if (corner.sharp) return 0;
  const float length = glm::distance(corner.from, at) + glm::distance(at, corner.to);
  return std::max(1.0f, std::ceil(length / std::max(step, kShortestStep)));
}

void AppendCorner(std::vector<Vec2>& path, const Corner& corner, Vec2 at, int pieces) {
  if (corner.sharp) {
    Append(path, at);
    return;
  }
  for (int i = 0; i <= pieces; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(pieces);
    const float u = 1.0f - t;
    Append(path, corner.from * (u * u) + at * (2.0f * u * t) + corner.to * (t * t));
  }
}

/// Calls `each(corner, point)` for the rounded corners of the path, in order.
template <class Each>
void ForEachCorner(const std::vector<Vec3>& controls, bool closed, Each each) {
  const std::size_t n = controls.size();
  const auto at = [&](std::size_t i) { return Vec2(controls[i % n]); };
  const std::size_t first = closed ? 0 : 1;
  const std::size_t last = closed ? n : n - 1;
  for (std::size_t i = first; i < last; ++i) each(CornerAt(at(i + n - 1), at(i), at(i + 1), controls[i].z), at(i));
}

}  // namespace

double RoundedPathPointCount(const std::vector<Vec3>& controls, bool closed, float step) {
  if (controls.size() < 3) return static_cast<double>(controls.size());
  double count = 2;  // an open path's ends
  ForEachCorner(controls, closed,
                [&](const Corner& corner, Vec2 at) { count += static_cast<double>(PieceCount(corner, at, step)) + 1; });
  return count;
}

std::vector<Vec2> RoundedPath(const std::vector<Vec3>& controls, bool closed, float step) {
  std::vector<Vec2> path;
  if (controls.size() < 3) {
    for (const Vec3& c : controls) Append(path, Vec2(c));
    return path;
  }
  // Checked before a piece is made: a point a million metres out would mean millions of them.
  if (!(RoundedPathPointCount(controls, closed, step) <= static_cast<double>(kMaxRoundedPathPoints))) return path;
  if (!closed) Append(path, Vec2(controls.front()));
  ForEachCorner(controls, closed, [&](const Corner& corner, Vec2 at) {
    AppendCorner(path, corner, at, static_cast<int>(PieceCount(corner, at, step)));
  });
  if (!closed) Append(path, Vec2(controls.back()));
  if (closed && path.size() > 1 && glm::distance(path.front(), path.back()) <= 1e-4f) path.pop_back();
  return path;
}

}  // namespace cr
