#pragma once
#include "engine/math/types.h"

namespace cr {

/// An axis-aligned rectangle, y up: in canvas units inside a canvas, in pixels on the screen.
struct UiRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  /// Edges included.
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }

  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace cr
