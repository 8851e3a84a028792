/*
 * Describes a circle as one piece centred on the local origin, its radius being both the piece's
 * size and the only number watched for changes besides the offset.
 */
#include "engine/physics/circle_collider_2d.h"

#include "engine/core/type_registry.h"
#include "engine/physics/physics_limits.h"
namespace cr {

void CircleCollider2D::BuildPieces(std::vector<Piece>& pieces) const {
  pieces.push_back({Piece::Kind::Circle, {{0.0f, 0.0f}}, radius});
}

void CircleCollider2D::ShapeKeyParts(std::vector<std::span<const float>>& parts) const {
  parts.emplace_back(&radius, 1);
}

void CircleCollider2D::Bind(TypeBuilder<CircleCollider2D>& type) {
  CR_FIELDS(type, radius);
  CR_LIMIT(type, radius, 0.0f, kMaxPhysicsLength);
}

}  // namespace cr
