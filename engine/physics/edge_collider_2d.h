#pragma once
#include <vector>

#include "engine/physics/collider_2d.h"

namespace cr {

/// A line through `points`, solid from both sides (ground, walls). Each segment is a fixture of its
/// own; segments shorter than Box2D's tolerance are left out.
class EdgeCollider2D : public Collider2D {
 public:
  CR_COMPONENT(EdgeCollider2D, Collider2D);

  // Scene fields.
  std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  /// Thickens the line by this much on both sides.
  float edgeRadius = 0.0f;

 protected:
  void BuildPieces(std::vector<Piece>& pieces) const override;
  void ShapeKeyParts(std::vector<std::span<const float>>& parts) const override;
};

}  // namespace cr
