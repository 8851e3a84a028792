/*
 * Turns the control points into one rounded path and copies it to whichever of the two target
 * components the object has. Both receive copies, so a changed field takes effect only after
 * another Apply.
 */
#include "engine/terrain/terrain_shape.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/math/rounded_path.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/render/terrain_renderer.h"

namespace cr {

void TerrainShape::OnCreate() { Apply(); }

std::vector<Vec2> TerrainShape::Path() const { return RoundedPath(points, closed, step); }

void TerrainShape::Apply() {
  const std::vector<Vec2> path = Path();
  if (auto* edge = gameObject().GetComponent<EdgeCollider2D>()) {
    edge->points = path;
    // The edge list gets no closed flag here, so the loop is shut by repeating its start: A, B, C
    // becomes A, B, C, A.
    if (closed && !path.empty()) edge->points.push_back(path.front());
  }
  if (auto* renderer = gameObject().GetComponent<TerrainRenderer>()) {
    renderer->points = path;
    renderer->closed = closed;
  }
}

void TerrainShape::Bind(TypeBuilder<TerrainShape>& type) { CR_FIELDS(type, points, closed, step); }

}  // namespace cr
