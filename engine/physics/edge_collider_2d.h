#pragma once
#include <vector>

#include "engine/physics/collider_2d.h"

namespace cr {

/// A line through `points`, solid from both sides (ground, walls). Each segment is a fixture of its
/// own; segments shorter than Box2D's tolerance are left out.
class EdgeCollider2D : public Collider2D {
 public:
  CR_COMPONENT(EdgeCollider2D, Collider2D);

  // Scene fields ("points" as well).
  /// Thickens the line by this much on both sides.
  float edgeRadius = 0.0f;

  /// The line's points in the object's local units.
  const std::vector<Vec2>& points() const { return points_; }
  /// A new line, followed before the next step. (Not a field written directly: a ground holds
  /// thousands of numbers, too many to compare every step to notice a change.)
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildPieces(std::vector<Piece>& pieces) const override;
  void ShapeKeyParts(std::vector<std::span<const float>>& parts) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace cr
