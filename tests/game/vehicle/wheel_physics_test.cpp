// The wheel's ground probe against real colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/math/quaternions.h"
#include "engine/physics/edge_collider_2d.h"
#include "game/vehicle/wheel_physics.h"
#include "vehicle_fixture.h"

namespace cr::testing {
namespace {

class WheelProbe : public VehicleTest {
 protected:
  WheelProbe() {
    LoadLevel();  // no ground of its own
    carrier = &GameObject::Create("Vehicle");
    carrier->transform().SetPosition({0, 50, 0});
    GameObject& wheel = GameObject::Create("Wheel");
    wheel.transform().SetParent(&carrier->transform(), false);
    probe = &wheel.AddComponent<WheelPhysics>();
  }

  /// A line through `from` and `to` on `layer`.
  EdgeCollider2D& Line(Vec2 from, Vec2 to, const std::string& layer) {
    GameObject& line = GameObject::Create("Line");
    line.layer = Layers::NameToLayer(layer);
    auto& edge = line.AddComponent<EdgeCollider2D>();
    edge.SetPoints({from, to});
    RunFrames(1);
    return edge;
  }
  /// A floor `depth` below the wheel.
  EdgeCollider2D& Floor(float depth, const std::string& layer = "Track") {
    return Line({-5, 50 - depth}, {5, 50 - depth}, layer);
  }
  void Remove(EdgeCollider2D& collider) {
    Destroy(collider.gameObject());
    RunFrames(1);
  }

  /// The wheel's parent, standing in for the vehicle body.
  GameObject* carrier = nullptr;
  WheelPhysics* probe = nullptr;
};

TEST_F(WheelProbe, BeforeAnyHitItCountsAsGrounded) { EXPECT_TRUE(probe->IsGrounded()); }

TEST_F(WheelProbe, NearGroundWithinTwoUnitsAndAGapKeepsTheLastDistance) {
  EdgeCollider2D& near = Floor(1.5f);
  EXPECT_TRUE(probe->IsGrounded());
  Remove(near);
  EXPECT_TRUE(probe->IsGrounded());

  EdgeCollider2D& far = Floor(2.5f);
  EXPECT_FALSE(probe->IsGrounded());
  Remove(far);
  EXPECT_FALSE(probe->IsGrounded());
}

TEST_F(WheelProbe, SeesOnlyTrackAndInteractableLayers) {
  Floor(2.5f);
  EXPECT_FALSE(probe->IsGrounded());
  EdgeCollider2D& plain = Floor(1.0f, "Default");
  EXPECT_FALSE(probe->IsGrounded());
  Remove(plain);
  Floor(1.0f, "Interactable");
  EXPECT_TRUE(probe->IsGrounded());
}

TEST_F(WheelProbe, ProbesAlongTheVehiclesOwnDownAxis) {
  Floor(2.5f);
  // Turned a quarter counter-clockwise the vehicle's down is world +x: a wall there is its ground.
  carrier->transform().SetRotation(AngleAxis(90, {0, 0, 1}));
  Line({1.5f, 45}, {1.5f, 55}, "Track");
  EXPECT_TRUE(probe->IsGrounded());
  carrier->transform().SetRotation(Quat(1, 0, 0, 0));
  EXPECT_FALSE(probe->IsGrounded());
}

}  // namespace
}  // namespace cr::testing
