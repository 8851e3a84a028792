#include "engine/physics/box_collider_2d.h"

#include "engine/core/type_registry.h"
namespace cr {

void BoxCollider2D::BuildPieces(std::vector<Piece>& pieces) const {
  const Vec2 h = size * 0.5f;
  pieces.push_back({Piece::Kind::Polygon, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, edgeRadius});
}

void BoxCollider2D::AppendShapeKey(std::vector<float>& key) const {
  key.insert(key.end(), {size.x, size.y, edgeRadius});
}

void BoxCollider2D::Bind(TypeBuilder<BoxCollider2D>& type) { CR_FIELDS(type, size, edgeRadius); }

}  // namespace cr
