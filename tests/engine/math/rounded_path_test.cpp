/*
 * Checks how RoundedPath turns control points into a polyline: x and y place a point, z says how
 * far its corner is rounded (0 keeps it sharp), and the last argument is the longest piece a curve
 * is cut into. The shape tests cover open and closed paths. The last two tie RoundedPath to
 * RoundedPathPointCount, which must never fall short of the points made and shows when a path is
 * too long to build.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/rounded_path.h"

namespace cr {
namespace {

/// The longest piece between x = from and x = to.
float LongestPiece(const std::vector<Vec2>& path, float from, float to) {
  float longest = 0;
  // Counts just the pieces lying wholly inside the range, and relies on x rising along the path.
  // With no such piece the result is 0.
  for (std::size_t i = 1; i < path.size(); ++i)
    if (path[i - 1].x >= from && path[i].x <= to) longest = std::max(longest, glm::distance(path[i - 1], path[i]));
  return longest;
}

TEST(RoundedPath, SharpPointsAreKeptAsTheyStand) {
  const std::vector<Vec2> path = RoundedPath({{0, 0, 0}, {5, 2, 0}, {10, 0, 0}}, false, 0.5f);
  EXPECT_EQ(path, (std::vector<Vec2>{{0, 0}, {5, 2}, {10, 0}}));
}

TEST(RoundedPath, ASmoothHilltopStaysBelowItsControlPointAndKeepsTheEnds) {
  const std::vector<Vec2> path = RoundedPath({{0, 0, 0}, {10, 4, 1}, {20, 0, 0}}, false, 0.5f);
  EXPECT_EQ(path.front(), Vec2(0, 0));
  EXPECT_EQ(path.back(), Vec2(20, 0));
  float top = 0;
  for (Vec2 p : path) top = std::max(top, p.y);
  // The curve runs from (5, 2) to (15, 2) with (10, 4) as its control point, so its middle is at
  // 2/4 + 4/2 + 2/4 = 3. The tolerance allows for a cut that misses the very top.
  EXPECT_NEAR(top, 3.0f, 0.05f) << "a quadratic corner from the midpoints reaches halfway up";
  EXPECT_LE(LongestPiece(path, 5, 15), 0.5f + 1e-4f) << "the curve is cut finely";
  EXPECT_NEAR(LongestPiece(path, 0, 5), glm::length(Vec2(5, 2)), 1e-4f) << "straight stretches stay whole";
  for (std::size_t i = 1; i < path.size(); ++i) EXPECT_GT(path[i].x, path[i - 1].x) << "no doubled points";
}

TEST(RoundedPath, NeighbouringSmoothPointsJoinWithoutAKink) {
  // Both curves touch the line from (10, 4) to (20, 0) at its midpoint, so they share the
  // direction (5, -2) there. The pieces are chords, hence a limit of 0.999, about 2.6 degrees, and
  // not exactly 1.
  const std::vector<Vec2> path = RoundedPath({{0, 0, 0}, {10, 4, 1}, {20, 0, 1}, {30, 4, 0}}, false, 0.25f);
  // Where the two curves meet (the midpoint (15, 2)), the directions on both sides agree.
  std::size_t join = 0;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (glm::distance(path[i], Vec2(15, 2)) < 1e-3f) join = i;
  // Also fails when no point lies at the meeting place, since join then keeps its starting 0.
  ASSERT_GT(join, 0u);
  const Vec2 in = glm::normalize(path[join] - path[join - 1]);
  const Vec2 out = glm::normalize(path[join + 1] - path[join]);
  EXPECT_GT(glm::dot(in, out), 0.999f);
}

TEST(RoundedPath, AClosedShapeRoundsEveryCornerOnce) {
  const std::vector<Vec2> path = RoundedPath({{0, 0, 0.5f}, {4, 0, 0.5f}, {4, 2, 0.5f}, {0, 2, 0.5f}}, true, 0.2f);
  // Four corners cut straight across would give 8 points, two each; more means the corners are
  // curved.
  EXPECT_GT(path.size(), 8u);
  EXPECT_GT(glm::distance(path.front(), path.back()), 1e-3f) << "the first point is not repeated";
  for (Vec2 p : path) {
    EXPECT_GE(p.x, -1e-4f);
    EXPECT_LE(p.x, 4 + 1e-4f);
    EXPECT_NE(p, Vec2(0, 0)) << "corners are cut";
  }
}

TEST(RoundedPath, TooFewPointsForACornerComeBackUnchanged) {
  EXPECT_EQ(RoundedPath({{1, 2, 1}, {3, 4, 1}}, false, 0.5f), (std::vector<Vec2>{{1, 2}, {3, 4}}));
  EXPECT_TRUE(RoundedPath({}, true, 0.5f).empty());
}

// A point far out asked for a piece every half metre all the way there: millions of them (1.9 GB
// at x = 1e6), and beyond an int's range a conversion C++ leaves undefined.
TEST(RoundedPath, APathOfTooManyPiecesIsRefusedBeforeAnyIsMade) {
  for (const float far : {1e6f, 1e12f, 3e38f}) {
    SCOPED_TRACE(far);
    const std::vector<Vec3> controls = {{0, 0, 0}, {10, 4, 1}, {far, 0, 1}, {far, 10, 0}};
    // Compared as doubles, since a count for the farthest point would not fit an integer. An empty
    // path is also what no controls give, so the result alone does not tell a refusal.
    EXPECT_GT(RoundedPathPointCount(controls, false, 0.5f), static_cast<double>(kMaxRoundedPathPoints));
    EXPECT_TRUE(RoundedPath(controls, false, 0.5f).empty());
    EXPECT_TRUE(RoundedPath(controls, true, 0.5f).empty());
  }
  // The corner's control lines run from (500, 0) through (1000, 0) to (1000, 500), 1000 long in
  // all, and 1000 / 0.01 gives the 100,000.
  const std::vector<Vec3> fine = {{0, 0, 0}, {1000, 0, 1}, {1000, 1000, 0}};
  EXPECT_TRUE(RoundedPath(fine, false, 0.0f).empty()) << "a step of nothing cuts at 0.01: 100,000 pieces";
}

TEST(RoundedPath, TheCountBoundsThePointsMade) {
  const std::vector<Vec3> controls = {{0, 0, 0}, {10, 4, 1}, {20, 0, 0.5f}, {30, 6, 0.3f}, {40, 0, 0}};
  for (const bool closed : {false, true}) {
    const std::size_t made = RoundedPath(controls, closed, 0.25f).size();
    EXPECT_GE(RoundedPathPointCount(controls, closed, 0.25f), static_cast<double>(made));
    // Without this an empty, refused path would satisfy the bound above.
    EXPECT_GT(made, 50u);
  }
}

}  // namespace
}  // namespace cr
