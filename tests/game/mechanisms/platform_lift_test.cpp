#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/slider_joint_2d.h"
#include "game/mechanisms/elevator_controller.h"
#include "interactables_fixture.h"

namespace cr::testing {
namespace {

class MovingPlatformTest : public InteractablesTest {
 protected:
  MovingPlatformTest() {
    Load("moving_platform");
    RunFrames(1);
  }
  static Vec2 At(const std::string& platform) { return Get<Rigidbody2D>(platform + "/Platform").position(); }
};

TEST_F(MovingPlatformTest, StandsStillUntilAnEventWithValueOne) {
  const Vec2 start = At("Sideways");
  Send("Sideways", 0, "Upwards");
  RunSeconds(1);
  EXPECT_EQ(At("Sideways"), start);
  Send("Sideways", 1, "Upwards");
  RunSeconds(0.5f);
  EXPECT_LT(At("Sideways").x, start.x) << "a sideways platform sets off towards its minimum";
}

TEST_F(MovingPlatformTest, SidewaysTurnsWhenItsEdgeReachesAMarker) {
  // Markers at x = ±4 around the root; the deck is 3 wide, so its centre turns at ±2.5.
  Send("Sideways", 1, "Upwards");
  float lowest = 0, highest = 0;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    RunFrames(1);
    lowest = std::min(lowest, At("Sideways").x);
    highest = std::max(highest, At("Sideways").x);
    if (frame == 4 * 60) Send("Sideways", 0, "Upwards");  // a release never stops it
  }
  // The edge is tested on the pose before the step that is asked for, so the deck runs up to two
  // steps past the turning point.
  const float step = 2.0f / 60.0f;
  EXPECT_LT(lowest, -2.5f);
  EXPECT_GT(lowest, -2.5f - 2 * step - 1e-3f);
  EXPECT_GT(highest, 2.5f);
  EXPECT_LT(highest, 2.5f + 2 * step + 1e-3f);
  EXPECT_FLOAT_EQ(At("Sideways").y, 2.0f);
}

TEST_F(MovingPlatformTest, UpwardsSetsOffUpAndTurnsWhenItsPivotReachesAMarker) {
  Send("Upwards", 1, "Sideways");
  RunSeconds(0.5f);
  EXPECT_GT(At("Upwards").y, 0.5f);
  float highest = 0;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    RunFrames(1);
    highest = std::max(highest, At("Upwards").y);
  }
  EXPECT_NEAR(highest, 4.0f, 1e-3f) << "clamped to the upper marker, then turned";
  EXPECT_LT(At("Upwards").y, 3.0f);
}

class LiftTest : public InteractablesTest {
 protected:
  LiftTest() { Load("lift"); }

  ElevatorController& lift() { return Get<ElevatorController>("Lift/Platform"); }
  SliderJoint2D& slider() { return Get<SliderJoint2D>("Lift/Platform"); }
  /// Two wheels resting on the deck, named as the vehicle's are.
  void PutWheelsOn() {
    for (auto [name, x] : {std::pair{"frontWheel", 1.0f}, std::pair{"rearWheel", -1.0f}}) {
      GameObject& wheel = GameObject::Create(name);
      wheel.transform().SetPosition({x, 0.45f, 0});
      wheel.AddComponent<Rigidbody2D>();
      wheel.AddComponent<CircleCollider2D>().radius = 0.4f;
      wheels_.push_back(&wheel);
    }
  }
  void TakeWheelsOff() {
    for (GameObject* wheel : wheels_) wheel->SetActive(false);
  }

 private:
  std::vector<GameObject*> wheels_;
};

TEST_F(LiftTest, AnEmptyLiftHoldsThenLetsGoAtFiveSeconds) {
  RunFrames(1);
  EXPECT_TRUE(slider().useMotor);
  EXPECT_EQ(slider().motor.motorSpeed, 0.0f);
  // The scene starts with the timer at 0.8 s, so the hold lasts the remaining 4.2 s.
  const int held = FramesUntil([&] { return !slider().useMotor; }, 6 * 60);
  EXPECT_NEAR(held, 4.2 * 60, 2);
}

TEST_F(LiftTest, CarriesWhileBothWheelsAreOnThenLingersHoldsAndLetsGo) {
  RunFrames(1);
  PutWheelsOn();
  RunSeconds(1);
  EXPECT_TRUE(lift().vehicleOnPlatform);
  EXPECT_GT(slider().jointTranslation(), 0.5f) << "from the lower limit it rises";
  EXPECT_EQ(slider().motor.motorSpeed, 2.0f);

  // Frames are counted loosely by three: the contacts end after a step, and each timer is looked
  // at on the step after it has passed its mark.
  TakeWheelsOff();
  const int lingered = FramesUntil([&] { return !lift().vehicleOnPlatform; }, 3 * 60);
  EXPECT_NEAR(lingered, 0.8 * 60, 3);
  RunFrames(1);
  EXPECT_TRUE(slider().useMotor);
  EXPECT_EQ(slider().motor.motorSpeed, 0.0f) << "holding its height";
  const float heldAt = slider().jointTranslation();
  const int released = FramesUntil([&] { return !slider().useMotor; }, 6 * 60);
  EXPECT_NEAR(lingered + 1 + released, 5.0 * 60, 3);
  EXPECT_NEAR(slider().jointTranslation(), heldAt, 0.02f);
  RunSeconds(3);
  EXPECT_LT(slider().jointTranslation(), 0.01f) << "once free it sinks back to the bottom";
}

TEST_F(LiftTest, ShuttlesBetweenItsLimitsWhileTheVehicleStaysOn) {
  RunFrames(1);
  PutWheelsOn();
  const int up = FramesUntil([&] { return slider().limitState() == JointLimitState2D::UpperLimit; }, 5 * 60);
  ASSERT_GE(up, 0);
  RunFrames(2);
  EXPECT_EQ(slider().motor.motorSpeed, -2.0f);
  const int down = FramesUntil([&] { return slider().limitState() == JointLimitState2D::LowerLimit; }, 5 * 60);
  ASSERT_GE(down, 0);
  RunFrames(2);
  EXPECT_EQ(slider().motor.motorSpeed, 2.0f);
}

}  // namespace
}  // namespace cr::testing
