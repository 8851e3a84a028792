/*
 * Checks how collider components turn into shapes in the physics world: scaling, concave and
 * many-sided outlines, which body a shape belongs to, and when edits arrive. The tests spawn
 * objects through the PhysicsTest fixture, run frames with Steps, then compare resting heights,
 * bounds and Physics2D queries. A newly added collider answers queries without a step, but new
 * points on a line or outline already in the world wait for the next one.
 */
#include <gtest/gtest.h>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "physics_fixture.h"

namespace cr::testing {
namespace {

class CollidersTest : public PhysicsTest {};

TEST_F(CollidersTest, ShapesTakeTheObjectsScale) {
  Ground();
  GameObject& big = FallingBox("Big", {0, 3});
  // The 1 × 1 box becomes 2 × 2, so it comes to rest with its centre at y = 1.
  big.transform().SetLocalScale({2, 2, 1});
  GameObject& ball = Spawn("Ball", {5, 3});
  ball.transform().SetLocalScale({1, 3, 1});
  ball.AddComponent<Rigidbody2D>();
  // The radius becomes 0.5 × 3 = 1.5, from the larger of the scales 1 and 3.
  ball.AddComponent<CircleCollider2D>().radius = 0.5f;
  Steps(180);
  EXPECT_NEAR(big.transform().position().y, 1.0f, 0.02f);
  EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.02f) << "a circle takes the larger axis";
  const Bounds2D b = big.GetComponent<Collider2D>()->bounds();
  EXPECT_NEAR(b.size().x, 2.0f, 1e-3f);
  EXPECT_NEAR(b.min.y, 0.0f, 0.02f);
}

TEST_F(CollidersTest, EdgeGroundIsSolidFromBothSides) {
  GameObject& ground = Spawn("Ground", {0, 0});
  auto& edge = ground.AddComponent<EdgeCollider2D>();
  // Both boxes meet the line at x = -2, on its flat piece, and end half a box away from it on
  // opposite sides.
  edge.SetPoints({{-5, 0}, {0, 0}, {5, 0.5f}});
  GameObject& above = FallingBox("Above", {-2, 2});
  GameObject& below = FallingBox("Below", {-2, -2});
  below.GetComponent<Rigidbody2D>()->gravityScale = -1;  // falls upwards into the line
  Steps(180);
  EXPECT_NEAR(above.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(below.transform().position().y, -0.5f, 0.02f);
}

TEST_F(CollidersTest, AConcaveOutlineIsSplitIntoConvexPieces) {
  // An L: the notch at the top right is open.
  GameObject& l = Spawn("L", {0, 0});
  l.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_FALSE(Physics2D::Raycast({1.5f, 3}, {0, -1}, 1.5f)) << "down into the notch";
  // A hull drawn round the L would run from (2, 1) to (1, 2) and stop this ray at y = 1.5. Hitting
  // at 1.0 shows that the notch is really open.
  auto arm = Physics2D::Raycast({1.5f, 3}, {0, -1});
  ASSERT_TRUE(arm);
  EXPECT_NEAR(arm->point.y, 1.0f, 0.02f);
  EXPECT_NEAR(Physics2D::Raycast({0.5f, 3}, {0, -1})->point.y, 2.0f, 0.02f);

  // A convex outline with more vertices than Box2D takes in one polygon.
  GameObject& round = Spawn("Round", {10, 0});
  auto& dial = round.AddComponent<PolygonCollider2D>();
  std::vector<Vec2> rim;
  // 0.5236 rad is about 30 degrees, so twelve points close the circle. Point 3 is its top, (10, 1)
  // in the world, where the ray lands.
  for (int i = 0; i < 12; ++i) rim.push_back({std::cos(i * 0.5236f), std::sin(i * 0.5236f)});
  dial.SetPoints(rim);
  EXPECT_NEAR(Physics2D::Raycast({10, 3}, {0, -1})->point.y, 1.0f, 0.02f);
}

TEST_F(CollidersTest, ACollidersOnAChildBelongToTheBodyAbove) {
  Ground();
  GameObject& car = Spawn("Car", {0, 3});
  auto& body = car.AddComponent<Rigidbody2D>();
  GameObject& hull = Spawn("Hull", {0, 3});
  // The hull keeps its world place when parented. Its box, shifted down by 0.5, then reaches 1
  // below the car's origin, hence the resting height of 1.0.
  hull.transform().SetParent(&car.transform());
  auto& shape = hull.AddComponent<BoxCollider2D>();
  shape.offset = {0, -0.5f};
  Steps(180);
  EXPECT_EQ(shape.attachedRigidbody(), &body);
  EXPECT_NEAR(car.transform().position().y, 1.0f, 0.02f) << "the body sits half a box above its shape's bottom";
}

TEST_F(CollidersTest, ABodyAddedLaterTakesOverAStaticCollider) {
  Ground();
  GameObject& crate = Spawn("Crate", {0, 2});
  auto& shape = crate.AddComponent<BoxCollider2D>();
  Steps(30);
  EXPECT_EQ(shape.attachedRigidbody(), nullptr);
  EXPECT_EQ(crate.transform().position().y, 2.0f);
  auto& body = crate.AddComponent<Rigidbody2D>();
  Steps(120);
  EXPECT_EQ(shape.attachedRigidbody(), &body);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  // Without its body the collider turns static where it lies, and the queries below see that with
  // no step in between.
  body.SetEnabled(false);
  EXPECT_EQ(shape.attachedRigidbody(), nullptr) << "static again";
  EXPECT_TRUE(Physics2D::OverlapPoint({0, 0.5f}));
}

TEST_F(CollidersTest, AStaticColliderFollowsItsObjectAndItsFieldChanges) {
  GameObject& wall = Spawn("Wall", {0, 0});
  auto& shape = wall.AddComponent<BoxCollider2D>();
  Steps(1);
  wall.transform().SetPosition({4, 0, 0});
  // Size 2 at x = 4 spans 3 to 5. The point (3.2, 0.8) is inside only if both the move and the new
  // size have arrived.
  shape.size = {2, 2};
  Steps(1);
  const Bounds2D b = shape.bounds();
  EXPECT_NEAR(b.min.x, 3.0f, 1e-4f);
  EXPECT_NEAR(b.max.y, 1.0f, 1e-4f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 0.8f}), &shape);
}

// Lines and outlines are set through setters (too long to compare every step); a new one is there
// from the next step on, like a box's new size, and a body resting on the old line falls.
TEST_F(CollidersTest, ANewLineOrOutlineTakesEffectAtTheNextStep) {
  GameObject& ground = Spawn("Ground", {0, 0});
  auto& line = ground.AddComponent<EdgeCollider2D>();
  line.SetPoints({{-5, 0}, {5, 0}});
  GameObject& block = Spawn("Block", {20, 0});
  // No points are set yet, but the query at (20, 0) finds this collider, so it starts with an
  // outline around its origin.
  auto& outline = block.AddComponent<PolygonCollider2D>();
  GameObject& box = FallingBox("Box", {0, 1});
  Steps(60);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), &outline);

  line.SetPoints({{-5, -2}, {5, -2}});
  // Points are local to the block at x = 20, so this square lies at x = 50 to 51 in the world.
  outline.SetPoints({{30, 0}, {31, 0}, {31, 1}, {30, 1}});
  EXPECT_TRUE(Physics2D::Raycast({0, 5}, {0, -1}).has_value()) << "still the old line before the step";
  // x = 3 is clear of the box resting at x = 0, so this ray can meet nothing but the line.
  EXPECT_NEAR(Physics2D::Raycast({3, 5}, {0, -1})->point.y, 0.0f, 0.02f);
  Steps(1);
  EXPECT_NEAR(Physics2D::Raycast({3, 5}, {0, -1})->point.y, -2.0f, 0.02f);
  EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({50.5f, 0.5f}), &outline);
  Steps(60);
  EXPECT_NEAR(box.transform().position().y, -1.5f, 0.02f) << "fell onto the new line";
}

}  // namespace
}  // namespace cr::testing
