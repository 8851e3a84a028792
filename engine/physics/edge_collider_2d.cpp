#include "engine/physics/edge_collider_2d.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/type_registry.h"
#include "engine/physics/physics_limits.h"

namespace cr {

void EdgeCollider2D::BuildPieces(std::vector<Piece>& pieces) const {
  for (std::size_t i = 1; i < points.size(); ++i)
    pieces.push_back({Piece::Kind::Segment, {points[i - 1], points[i]}, edgeRadius});
}

void EdgeCollider2D::ShapeKeyParts(std::vector<std::span<const float>>& parts) const {
  parts.emplace_back(&edgeRadius, 1);
  if (!points.empty()) parts.emplace_back(glm::value_ptr(points.front()), points.size() * 2);
}

void EdgeCollider2D::Bind(TypeBuilder<EdgeCollider2D>& type) {
  CR_FIELDS(type, points, edgeRadius);
  CR_LIMIT(type, points, -kMaxPhysicsLength, kMaxPhysicsLength);
  CR_LIMIT(type, edgeRadius, 0.0f, kMaxPhysicsLength);
}

}  // namespace cr
