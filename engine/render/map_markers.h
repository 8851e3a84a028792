#pragma once
#include <vector>

#include "engine/math/types.h"

namespace cr {

class Camera;
class DrawList;
struct Guides;

/// A point of interest on a map of a whole level: a ring with a dot in its middle.
struct MapMarker {
  Vec2 position{0, 0};
  Color color{1, 1, 1, 1};
  /// The ring's radius in world units.
  float radius = 2.0f;
};

/// Adds the markers to `frame`, as `camera` sees their world positions; rings keep a few pixels of
/// width however small the scale.
void DrawMapMarkers(DrawList& frame, const Camera& camera, const std::vector<MapMarker>& markers);

/// Adds the guides' lines to `frame`, as `camera` sees them, a few pixels wide.
void DrawGuides(DrawList& frame, const Camera& camera, const Guides& guides);

}  // namespace cr
