/*
 * Turns a rectangle into a single four-cornered polygon piece and gives the base class the size
 * and edge radius to compare, so that a direct write to either is noticed.
 */
#include "engine/physics/box_collider_2d.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/type_registry.h"
#include "engine/physics/physics_limits.h"

namespace cr {

void BoxCollider2D::BuildPieces(std::vector<Piece>& pieces) const {
  // Half extents, so size (1, 1) puts the corners at ±0.5.
  const Vec2 h = size * 0.5f;
  pieces.push_back({Piece::Kind::Polygon, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, edgeRadius});
}

void BoxCollider2D::ShapeKeyParts(std::vector<std::span<const float>>& parts) const {
  parts.insert(parts.end(), {{glm::value_ptr(size), 2}, {&edgeRadius, 1}});
}

void BoxCollider2D::Bind(TypeBuilder<BoxCollider2D>& type) {
  CR_FIELDS(type, size, edgeRadius);
  CR_LIMIT(type, size, 0.0f, kMaxPhysicsLength);
  CR_LIMIT(type, edgeRadius, 0.0f, kMaxPhysicsLength);
}

}  // namespace cr
