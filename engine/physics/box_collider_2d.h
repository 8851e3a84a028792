#pragma once
#include "engine/physics/collider_2d.h"

namespace cr {

/// A rectangle centred on the object (plus `offset`).
class BoxCollider2D : public Collider2D {
 public:
  CR_COMPONENT(BoxCollider2D, Collider2D);

  // Scene fields.
  Vec2 size{1, 1};
  /// Rounds the corners and grows the box by this much on every side.
  float edgeRadius = 0.0f;

 protected:
  void BuildPieces(std::vector<Piece>& pieces) const override;
  void ShapeKeyParts(std::vector<std::span<const float>>& parts) const override;
};

}  // namespace cr
