#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

/// Ground from a short list of control points: their rounded path (RoundedPath) becomes the points
/// of the object's EdgeCollider2D and TerrainRenderer when the object is created, so a hill is
/// changed in one place and what is drawn is what the wheels touch. An open shape is a surface
/// line, left to right, filled below; a closed one outlines a solid piece (a floating ledge, an
/// overhang, the rock over a tunnel) and is solid all round.
class TerrainShape : public Component {
 public:
  CR_COMPONENT(TerrainShape, Component);

  // Scene fields.
  /// Control points (x, y, smoothness 0..1) in the object's local space.
  std::vector<Vec3> points;
  /// The points outline a closed shape instead of a surface line.
  bool closed = false;
  /// Longest piece of a rounded corner, in local units.
  float step = 0.5f;

  void OnCreate() override;
  /// Writes the path into the collider and the renderer of the object (either may be absent); call
  /// again after changing the fields.
  void Apply();
  /// The rounded path, in local space; a closed shape's does not repeat its first point. Empty
  /// when it would take more than kMaxRoundedPathPoints points.
  std::vector<Vec2> Path() const;
  /// Refuses a path of more than kMaxRoundedPathPoints points (a point far out, a tiny step).
  std::string Refusal() const override;
};

}  // namespace cr
