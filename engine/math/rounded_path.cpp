/*
 * Turns control points into a polyline, replacing each rounded corner with samples of a quadratic
 * curve. RoundedPath picks the corners and AppendCorner samples them, while every point goes
 * through Append, which drops near-repeats such as the midpoint shared by two fully smooth
 * corners.
 */
#include "engine/math/rounded_path.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/scalar.h"

namespace cr {
namespace {

void Append(std::vector<Vec2>& path, Vec2 point) {
  if (path.empty() || glm::distance(path.back(), point) > 1e-4f) path.push_back(point);
}

/// The corner at `at` between `before` and `after`, rounded by `smoothness`.
void AppendCorner(std::vector<Vec2>& path, Vec2 before, Vec2 at, Vec2 after, float smoothness, float step) {
  const float s = Clamp01(smoothness) * 0.5f;
  if (s <= 0.0f) {
    Append(path, at);
    return;
  }
  const Vec2 from = at + (before - at) * s;
  const Vec2 to = at + (after - at) * s;
  const float length = glm::distance(from, at) + glm::distance(at, to);
  // Legs totalling 1 with a step of 0.3 give ceil(3.33) = 4 pieces. The 0.01 floor avoids dividing
  // by a zero or negative step.
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / std::max(step, 0.01f))));
  for (int i = 0; i <= pieces; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(pieces);
    const float u = 1.0f - t;
    Append(path, from * (u * u) + at * (2.0f * u * t) + to * (t * t));
  }
}

}  // namespace

std::vector<Vec2> RoundedPath(const std::vector<Vec3>& controls, bool closed, float step) {
  std::vector<Vec2> path;
  const std::size_t n = controls.size();
  if (n < 3) {
    for (const Vec3& c : controls) Append(path, Vec2(c));
    return path;
  }
  const auto at = [&](std::size_t i) { return Vec2(controls[i % n]); };
  if (!closed) Append(path, at(0));
  const std::size_t first = closed ? 0 : 1;
  const std::size_t last = closed ? n : n - 1;
  // Adding n − 1 steps back one point without taking the unsigned index below zero; at() wraps it.
  for (std::size_t i = first; i < last; ++i) AppendCorner(path, at(i + n - 1), at(i), at(i + 1), controls[i].z, step);
  if (!closed) Append(path, at(n - 1));
  // Append compares only with the last point, so a curve ending where the path began is caught
  // here.
  if (closed && path.size() > 1 && glm::distance(path.front(), path.back()) <= 1e-4f) path.pop_back();
  return path;
}

}  // namespace cr
