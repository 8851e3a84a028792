#pragma once
#include <vector>

#include "engine/math/types.h"

namespace cr {

/// Debug shapes that components draw in world space when guides are shown.
struct Guides {
  struct Line {
    Vec3 from, to;
    Color color;
  };
  struct Circle {
    Vec3 centre;
    float radius;
    Color color;
  };
  std::vector<Line> lines;
  std::vector<Circle> circles;

  void AddLine(Vec3 from, Vec3 to, Color color) { lines.push_back({from, to, color}); }
  void AddCircle(Vec3 centre, float radius, Color color) { circles.push_back({centre, radius, color}); }
};

}  // namespace cr
