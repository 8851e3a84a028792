/*
 * Turns a short list of control points into one rounded path and hands it to the object's collider
 * and renderer. Refusal measures the path before it is built, and Apply pushes the result to both
 * components, so they work from the same points.
 */
#include "engine/terrain/terrain_shape.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/math/rounded_path.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_limits.h"
#include "engine/render/terrain_renderer.h"

namespace cr {

void TerrainShape::OnCreate() { Apply(); }

std::vector<Vec2> TerrainShape::Path() const { return RoundedPath(points, closed, step); }

std::string TerrainShape::Refusal() const {
  const double count = RoundedPathPointCount(points, closed, step);
  if (count <= static_cast<double>(kMaxRoundedPathPoints)) return {};
  char amount[32];
  // Three significant digits are enough here: a count of 1234567 prints as 1.23e+06.
  std::snprintf(amount, sizeof amount, "%.3g", count);
  return std::string("the rounded path would take ") + amount + " points, more than " +
         std::to_string(kMaxRoundedPathPoints) + " (a point too far out, or too short a step)";
}

void TerrainShape::Apply() {
  // Fields changed after loading are refused here, and the shape left empty.
  if (const std::string why = Refusal(); !why.empty())
    Log::Error("TerrainShape on '" + gameObject().name + "': " + why);
  // A refused path comes back empty and is still written below, so no earlier ground stays behind.
  const std::vector<Vec2> path = Path();
  if (auto* edge = gameObject().GetComponent<EdgeCollider2D>()) {
    std::vector<Vec2> line = path;
    // The collider's line is closed by repeating its first point, so A B C becomes A B C A; the
    // renderer gets A B C and the closed flag instead.
    if (closed && !path.empty()) line.push_back(path.front());
    edge->SetPoints(std::move(line));
  }
  if (auto* renderer = gameObject().GetComponent<TerrainRenderer>()) {
    renderer->points = path;
    renderer->closed = closed;
  }
}

void TerrainShape::Bind(TypeBuilder<TerrainShape>& type) {
  CR_FIELDS(type, points, closed, step);
  CR_LIMIT(type, points, -kMaxPhysicsLength, kMaxPhysicsLength);
}

}  // namespace cr
