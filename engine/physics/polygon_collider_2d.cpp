/*
 * Turns a freely shaped outline into convex polygon pieces, because a Box2D polygon must be convex
 * and has a vertex limit. Setting new points only stores them and reports the edit; the split
 * happens when BuildPieces is called.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <box2d/b2_settings.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/math/polygon.h"
#include "engine/physics/physics_limits.h"

namespace cr {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeEdited();
}

void PolygonCollider2D::BuildPieces(std::vector<Piece>& pieces) const {
  std::vector<std::vector<Vec2>> convex;
  // Failure is not fatal: whatever convex parts were found are still added below.
  if (!ConvexPieces(points_, b2_maxPolygonVertices, convex))
    Log::Error("PolygonCollider2D on '" + gameObject().name +
               "': the outline crosses itself or has under 3 points; only part of it is solid");
  for (auto& part : convex) pieces.push_back({Piece::Kind::Polygon, std::move(part), 0.0f});
}

// Adds nothing to the key; SetPoints reports a new outline through ShapeEdited instead.
void PolygonCollider2D::ShapeKeyParts(std::vector<std::span<const float>>&) const {}

void PolygonCollider2D::Bind(TypeBuilder<PolygonCollider2D>& type) {
  type.Field("points", &Self::points_);
  type.Limit("points", &Self::points_, -kMaxPhysicsLength, kMaxPhysicsLength);
}

}  // namespace cr
