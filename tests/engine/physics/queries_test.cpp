/*
 * Casts rays and tests points and circles against walls at known places, checking which collider
 * is returned and at what distance. Most expected distances come from one rule: a wall is 1 wide,
 * so its near face is 0.5 in front of its centre. Many queries run before any step, so colliders
 * have to be visible as soon as they are made. The switch for hitting triggers is static and is
 * set back by the test that uses it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "physics_fixture.h"

namespace cr::testing {
namespace {

class QueriesTest : public PhysicsTest {
 protected:
  // The wall spans x - 0.5 to x + 0.5 and y = -2 to 2, so a ray along y = 0 or y = 1 meets it
  // squarely.
  static GameObject& Wall(const std::string& name, float x, int layer = 0) {
    GameObject& wall = Spawn(name, {x, 0});
    wall.layer = layer;
    wall.AddComponent<BoxCollider2D>().size = {1, 4};
    return wall;
  }
};

TEST_F(QueriesTest, ARayHitsTheNearestColliderOnTheLayersAsked) {
  // Far is made first, so returning Near shows that distance decides and not the order of
  // creation.
  Wall("Far", 10, 9);
  GameObject& near = Wall("Near", 5, 8);
  // Made this frame, before any step: queries still see them.
  auto hit = Physics2D::Raycast({0, 1}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &near);
  // The direction (2, 0) has length 2, yet the distance is the true 4.5 to the near face, so the
  // direction is normalised first.
  EXPECT_NEAR(hit->distance, 4.5f, 0.02f);
  EXPECT_NEAR(hit->point.x, 4.5f, 0.02f);
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
  EXPECT_EQ(hit->rigidbody, nullptr);

  auto masked = Physics2D::Raycast({0, 1}, {1, 0}, 20.0f, 1u << 9);
  ASSERT_TRUE(masked);
  EXPECT_EQ(masked->collider->gameObject().name, "Far");
  // The fraction is relative to the ray's length: 9.5 of 20 gives 0.475.
  EXPECT_NEAR(masked->fraction, masked->distance / 20.0f, 1e-6f);

  EXPECT_FALSE(Physics2D::Raycast({0, 1}, {1, 0}, 4.0f)) << "too short";
  EXPECT_FALSE(Physics2D::Raycast({0, 1}, {1, 0}, 20.0f, 1u << 3)) << "no collider on that layer";
  EXPECT_FALSE(Physics2D::Raycast({0, 1}, {-1, 0})) << "nothing behind";
}

TEST_F(QueriesTest, AnUnlimitedRayReachesAnyColliderInTheWorld) {
  Wall("Distant", 5000);
  auto hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4999.5f, 0.05f);
  EXPECT_FALSE(Physics2D::Raycast({0, 100}, {1, 0})) << "passes above it";
}

TEST_F(QueriesTest, AnUnlimitedRayFollowsStaticCollidersThatMoveChangeOrArrive) {
  GameObject& wall = Wall("Wall", 5);
  // The first step and ray let the world settle around a wall at x = 5, so the changes below must
  // extend a reach that is already in use.
  Steps(1);
  ASSERT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}));
  struct Case {
    const char* what;
    std::function<void()> change;
    Vec2 from, direction;
    float distance;
  };
  // The changes build on each other. The wall first moves to 3000, then its offset of -12000 puts
  // it at -9000 with its right face at -8999.5. The last wall, at -8000, stands in front of that
  // one, so the ray stops at 7999.5.
  const Case cases[] = {
      {"moved far away",
       [&] {
         wall.transform().SetPosition({3000, 0, 0});
       },
       {0, 0},
       {1, 0},
       2999.5f},
      {"reshaped to the other side",
       [&] {
         wall.GetComponent<BoxCollider2D>()->offset = {-12000, 0};
       },
       {0, 0},
       {-1, 0},
       8999.5f},
      {"a new one further out", [&] { Wall("Beyond", -8000); }, {0, 0}, {-1, 0}, 7999.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    Steps(1);
    auto hit = Physics2D::Raycast(c.from, c.direction);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.distance, 0.05f);
  }
}

TEST_F(QueriesTest, RaysSkipTriggersUnlessQueriesHitTriggers) {
  Wall("Zone", 3).GetComponent<BoxCollider2D>()->isTrigger = true;
  Wall("Solid", 6);
  Steps(1);
  // The trigger at x = 3 is nearer, so reaching Solid at 6 means the ray passed through it.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0})->collider->gameObject().name, "Solid");
  Physics2D::queriesHitTriggers = true;
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0})->collider->gameObject().name, "Zone");
  Physics2D::queriesHitTriggers = false;
}

TEST_F(QueriesTest, ARayStartingInsideAShapeDoesNotHitIt) {
  Wall("Around", 0);
  Wall("Beyond", 5);
  // The origin lies inside Around, which spans -0.5 to 0.5, so the ray leaves it without a hit and
  // goes on to the next wall.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0})->collider->gameObject().name, "Beyond");
}

TEST_F(QueriesTest, DegenerateRaysHitNothing) {
  Wall("Wall", 5);
  // A ray with no direction, or with a zero or negative length, gives an empty result rather than
  // an error.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 0.0f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, -3.0f));
}

TEST_F(QueriesTest, OverlapsFindTheEarliestColliderThere) {
  GameObject& first = Spawn("First", {0, 0});
  first.AddComponent<CircleCollider2D>().radius = 1.0f;
  Spawn("Second", {0.5f, 0}).AddComponent<BoxCollider2D>();
  Spawn("Third", {3, 0}).AddComponent<BoxCollider2D>().isTrigger = true;
  GameObject& line = Spawn("Line", {10, 0});
  line.AddComponent<EdgeCollider2D>();
  // Second's centre is only 0.1 from the point and First's is 0.6, so the order of creation
  // decides here, not closeness.
  EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0}), first.GetComponent<Collider2D>()) << "inside First and Second";
  EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0}, 1u << 5), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr) << "edges contain no points";
  EXPECT_EQ(Physics2D::OverlapCircle({10, 0.2f}, 0.3f), line.GetComponent<Collider2D>());
  // The centre is about 1.17 from First's centre, more than 1 + 0.15, so the circle misses it.
  // Second's corner at (1, -0.5) is 0.1 away and is touched.
  EXPECT_EQ(Physics2D::OverlapCircle({1.0f, -0.6f}, 0.15f)->gameObject().name, "Second");
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.2f), nullptr) << "a trigger";
}

}  // namespace
}  // namespace cr::testing
