// Physics sizes, scales and masses Box2D cannot take: refused at load with the file, object and
// field named, and left out of the world when code sets them (Box2D asserts: misuse aborts).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/circle_collider_2d.h"
#include "physics_fixture.h"

namespace cr::testing {
namespace {

using PhysicsLimits = PhysicsTest;

TEST_F(PhysicsLimits, OutOfRangeSizesScalesAndMassesAreRefusedAtLoad) {
  struct Row {
    const char* object;
    const char* message;  // after "limits.json: object 'Ball': "
  };
  const Row kRows[] = {
      {R"("components": [{"type": "CircleCollider2D", "fields": {"radius": 1e20}}])",
       "component 'CircleCollider2D': field 'radius': 1e+20 is outside the range 0 to 10000"},
      {R"("scale": 1e30)", "'scale': 1e+30 is outside the range -1000 to 1000"},
      {R"("scale": [1, -2000])", "'scale': -2000 is outside the range -1000 to 1000"},
      {R"("position": [1e6, 0])", "'position': 1000000.0 is outside the range -1e+05 to 1e+05"},
      {R"("components": [{"type": "BoxCollider2D", "fields": {"size": [1, 20000]}}])",
       "component 'BoxCollider2D': field 'size': 20000 is outside the range 0 to 10000"},
      {R"("components": [{"type": "BoxCollider2D", "fields": {"density": -1}}])",
       "component 'BoxCollider2D': field 'density': -1 is outside the range 0 to 10000"},
      {R"("components": [{"type": "CircleCollider2D", "fields": {"offset": [0, 3e38]}}])",
       "component 'CircleCollider2D': field 'offset': 3e+38 is outside the range -10000 to 10000"},
      {R"("components": [{"type": "EdgeCollider2D", "fields": {"points": [[0, 0], [1e6, 0]]}}])",
       "component 'EdgeCollider2D': field 'points[1]': 1000000.0 is outside the range -10000 to 10000"},
      {R"("components": [{"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [1, 0], [0, -1e5]]}}])",
       "component 'PolygonCollider2D': field 'points[2]': -100000.0 is outside the range -10000 to 10000"},
      {R"("components": [{"type": "Rigidbody2D", "fields": {"mass": 1e30, "useAutoMass": false}}])",
       "component 'Rigidbody2D': field 'mass': 1e+30 is outside the range 0 to 1e+06"},
      {R"("components": [{"type": "HingeJoint2D", "fields": {"anchor": [0, 1e9]}}])",
       "component 'HingeJoint2D': field 'anchor': 1000000000.0 is outside the range -10000 to 10000"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.object);
    const std::string text = std::string(R"({"objects": [{"name": "Ball", )") + row.object + "}]}";
    try {
      runtime.loader().BuildFromText(text, "limits.json");
      ADD_FAILURE() << "accepted";
    } catch (const SceneLoadError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("limits.json: object 'Ball': ") + row.message);
    }
  }
  EXPECT_NO_THROW(runtime.loader().BuildFromText(
      R"({"objects": [{"name": "Ball", "scale": 1000, "position": [-1e5, 1e5],
          "components": [{"type": "CircleCollider2D", "fields": {"radius": 1e4, "density": 1e4}}]}]})",
      "limits.json"))
      << "the ends of each range are taken";
}

// What no file may give, code or an animation clip still may: such a shape is left out, so the
// step goes on instead of Box2D aborting over an infinite mass.
TEST_F(PhysicsLimits, ShapesAndMassesBeyondReachAreLeftOutWhateverSetThem) {
  Ground();
  GameObject& ball = Spawn("Ball", {0, 2});
  auto& body = ball.AddComponent<Rigidbody2D>();
  auto& circle = ball.AddComponent<CircleCollider2D>();
  Steps(2);
  LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  circle.radius = 1e20f;
  FallingBox("Box", {3, 2}).transform().SetLocalScale({1e30f, 1, 1});
  Steps(2);
  EXPECT_TRUE(log.Contains("CircleCollider2D on 'Ball': a shape reaching beyond 1e6 m left out"));
  EXPECT_TRUE(log.Contains("BoxCollider2D on 'Box': a shape reaching beyond 1e6 m left out"));
  circle.radius = 0.5f;
  circle.density = nan;
  body.useAutoMass = false;
  body.mass = 1e38f;
  Steps(2);
  circle.density = -1;
  body.mass = nan;
  Steps(30);
  EXPECT_TRUE(std::isfinite(body.position().y));
  EXPECT_GT(body.currentMass(), 0.0f);
}

// Within every range still: a tiny circle far from its body's origin. Box2D's float sums lose its own
// inertia and the body's came out as nothing, which it asserts against.
TEST_F(PhysicsLimits, APieceTooSmallForItsDistanceFromItsBodyIsLeftOut) {
  GameObject& far = Spawn("Far", {0, 2});
  far.AddComponent<Rigidbody2D>();
  auto& tiny = far.AddComponent<CircleCollider2D>();
  tiny.radius = 0.01f;
  tiny.offset = {9000, 0};
  auto& near = far.AddComponent<CircleCollider2D>();
  near.radius = 0.3f;
  LogCapture log;
  Steps(3);
  EXPECT_TRUE(log.Contains("CircleCollider2D on 'Far': a circle too small for its distance from its body left out"));
  EXPECT_EQ(log.Lines().size(), 1u) << "the circle at the body is kept";
}

}  // namespace
}  // namespace cr::testing
