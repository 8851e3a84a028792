/*
 * Turns a line of points into one segment piece for each neighbouring pair, so three points give
 * two segments.
 */
#include "engine/physics/edge_collider_2d.h"

#include "engine/core/type_registry.h"
#include "engine/physics/physics_limits.h"

namespace cr {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeEdited();
}

void EdgeCollider2D::BuildPieces(std::vector<Piece>& pieces) const {
  // Counting from 1 keeps an empty list from underflowing; a single point gives no piece either.
  for (std::size_t i = 1; i < points_.size(); ++i)
    pieces.push_back({Piece::Kind::Segment, {points_[i - 1], points_[i]}, edgeRadius});
}

void EdgeCollider2D::ShapeKeyParts(std::vector<std::span<const float>>& parts) const {
  // The points are missing here because SetPoints reports them through ShapeEdited.
  parts.emplace_back(&edgeRadius, 1);
}

void EdgeCollider2D::Bind(TypeBuilder<EdgeCollider2D>& type) {
  type.Field("points", &Self::points_);
  CR_FIELDS(type, edgeRadius);
  type.Limit("points", &Self::points_, -kMaxPhysicsLength, kMaxPhysicsLength);
  CR_LIMIT(type, edgeRadius, 0.0f, kMaxPhysicsLength);
}

}  // namespace cr
