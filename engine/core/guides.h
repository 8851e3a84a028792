#pragma once
#include <vector>

#include "engine/math/types.h"

namespace cr {

/// Lines that components draw in world space where a tool shows what they work with (the panorama
/// of a level: a platform's travel limits, an elevator's floors).
struct Guides {
  struct Line {
    Vec3 from, to;
    Color color;
  };
  std::vector<Line> lines;

  void AddLine(Vec3 from, Vec3 to, Color color) { lines.push_back({from, to, color}); }
};

}  // namespace cr
