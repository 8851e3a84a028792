#pragma once
#include <vector>

#include "engine/physics/collider_2d.h"

namespace cr {

/// A filled outline through `points` (either winding, not self-intersecting). A convex outline of up
/// to 8 vertices is one fixture; any other is split into triangles.
class PolygonCollider2D : public Collider2D {
 public:
  CR_COMPONENT(PolygonCollider2D, Collider2D);

  // Scene field: "points".
  /// The outline's points in the object's local units.
  const std::vector<Vec2>& points() const { return points_; }
  /// A new outline, followed before the next step (set through here, like a ground's line).
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildPieces(std::vector<Piece>& pieces) const override;
  void ShapeKeyParts(std::vector<std::span<const float>>& parts) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace cr
