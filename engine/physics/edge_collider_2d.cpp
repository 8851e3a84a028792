#include "engine/physics/edge_collider_2d.h"

#include "engine/core/type_registry.h"
namespace cr {

void EdgeCollider2D::BuildPieces(std::vector<Piece>& pieces) const {
  for (std::size_t i = 1; i < points.size(); ++i)
    pieces.push_back({Piece::Kind::Segment, {points[i - 1], points[i]}, edgeRadius});
}

void EdgeCollider2D::AppendShapeKey(std::vector<float>& key) const {
  key.push_back(edgeRadius);
  for (Vec2 p : points) key.insert(key.end(), {p.x, p.y});
}

void EdgeCollider2D::Bind(TypeBuilder<EdgeCollider2D>& type) { CR_FIELDS(type, points, edgeRadius); }

}  // namespace cr
