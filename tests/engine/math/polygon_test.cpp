/*
 * Splits outlines with ConvexPieces and checks the verdict, the number of pieces, their winding
 * and their total area. Outlines that cross themselves or have too few points must be refused.
 */
#include <gtest/gtest.h>

#include "engine/math/polygon.h"

namespace cr {
namespace {

TEST(PolygonDecomposition, ConvexPiecesCoverTheOutline) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    bool ok;
    std::size_t pieces;
    float area;
  };
  const std::vector<Case> cases = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 1, 1},
      {"clockwise square with a repeated and a collinear point",
       {{0, 1}, {1, 1}, {1, 0}, {1, 0}, {0.5f, 0}, {0, 0}},
       true,
       1,
       1},
      {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, true, 4, 3},
      {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false, 0, 0},
      {"two points", {{0, 0}, {1, 0}}, false, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<Vec2>> pieces;
    EXPECT_EQ(ConvexPieces(c.outline, 8, pieces), c.ok) << c.name;
    // A refused outline has no pieces to measure.
    if (!c.ok) continue;
    EXPECT_EQ(pieces.size(), c.pieces) << c.name;
    float area = 0;
    for (const auto& piece : pieces) {
      EXPECT_GT(TwiceSignedArea(piece), 0.0f) << c.name << ": counter-clockwise";
      // The areas must add up to the outline's, so a lost piece shows: the L is a 2 by 2 square
      // less a 1 by 1 corner, 3 in all.
      area += TwiceSignedArea(piece) * 0.5f;
    }
    EXPECT_NEAR(area, c.area, 1e-5f) << c.name;
  }
}

}  // namespace
}  // namespace cr
