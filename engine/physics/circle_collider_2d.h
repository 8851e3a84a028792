#pragma once
#include "engine/physics/collider_2d.h"

namespace cr {

/// A circle centred on the object (plus `offset`); a non-uniform scale uses its larger axis.
class CircleCollider2D : public Collider2D {
 public:
  CR_COMPONENT(CircleCollider2D, Collider2D);

  // Scene fields.
  float radius = 0.5f;

 protected:
  void BuildPieces(std::vector<Piece>& pieces) const override;
  void ShapeKeyParts(std::vector<std::span<const float>>& parts) const override;
};

}  // namespace cr
