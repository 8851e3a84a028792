/*
 * Drives wheel, slider and hinge joints with motors and compares their reported speed, angle,
 * translation and limit state with the motion of the bodies. Angular values are in degrees and
 * slider values in metres, and 60 frames make one second, so a motor's speed is also the distance
 * expected after 60 frames. Gravity is switched off where it would add motion of its own. Several
 * tests change a joint after it has already run, to show that setters reach the live joint.
 */
#include <gtest/gtest.h>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/slider_joint_2d.h"
#include "engine/physics/wheel_joint_2d.h"
#include "physics_fixture.h"

namespace cr::testing {
namespace {

class JointsTest : public PhysicsTest {
 protected:
  /// A chassis held still (static body) with a wheel below it on a wheel joint.
  struct Axle {
    Rigidbody2D* chassis;
    Rigidbody2D* wheel;
    WheelJoint2D* joint;
  };
  // The anchor (0, -1) on the chassis coincides with the wheel's centre. The wheel's top is 0.6
  // below the chassis centre and the chassis ends at 0.25, so the two shapes do not touch. The
  // returned pointers refer to components owned by the spawned objects.
  static Axle MakeAxle(Vec2 at) {
    GameObject& chassis = Spawn("Chassis", at);
    auto& chassisBody = chassis.AddComponent<Rigidbody2D>();
    chassisBody.bodyType = RigidbodyType2D::Static;
    chassis.AddComponent<BoxCollider2D>().size = {2, 0.5f};
    GameObject& wheel = Spawn("Wheel", at - Vec2(0, 1));
    auto& wheelBody = wheel.AddComponent<Rigidbody2D>();
    wheel.AddComponent<CircleCollider2D>().radius = 0.4f;
    auto& joint = chassis.AddComponent<WheelJoint2D>();
    joint.connectedBody = &wheelBody;
    joint.anchor = {0, -1};
    return {&chassisBody, &wheelBody, &joint};
  }
};

TEST_F(JointsTest, AWheelMotorTurnsTheWheelAtItsSpeedInDegrees) {
  Axle axle = MakeAxle({0, 5});
  // Without damping nothing slows the wheel, which the last check needs once the motor is off.
  axle.wheel->angularDamping = 0;
  axle.joint->SetMotor({-720, 100});
  Steps(60);
  EXPECT_NEAR(axle.wheel->angularVelocity(), -720.0f, 0.5f);
  EXPECT_NEAR(axle.joint->jointSpeed(), -720.0f, 0.5f);
  axle.joint->SetMotor({180, 100});  // applies at once: one step is enough to get there
  Steps(1);
  EXPECT_NEAR(axle.joint->jointSpeed(), 180.0f, 0.5f);
  axle.joint->SetUseMotor(false);
  const float spin = axle.wheel->angularVelocity();
  Steps(30);
  EXPECT_NEAR(axle.wheel->angularVelocity(), spin, 0.5f) << "free to roll on";
}

TEST_F(JointsTest, TheSuspensionAngleSetsTheAxisTheWheelMovesAlong) {
  struct Case {
    float angle;
    bool changedAfterMaking;
    Vec2 freeAxis;
  };
  // The free axis is (cos, sin) of the angle, so 45 degrees gives 0.7071 for both parts. The third
  // case makes the joint at 90 degrees and turns it to 0 afterwards.
  for (const Case c :
       {Case{90, false, {0, 1}}, Case{0, false, {1, 0}}, Case{0, true, {1, 0}}, Case{45, false, {0.7071f, 0.7071f}}}) {
    Runtime runtime2;
    PhysicsWorld world2;
    runtime2.AddModule(world2);
    world2.SetGravity({0, 0});
    Axle axle = MakeAxle({0, 5});
    axle.joint->suspension = {0.0f, 1.0f, c.changedAfterMaking ? 90.0f : c.angle};
    runtime2.RunFrames(1);
    // The frame before this has already made the joint with an angle of 90, so the setter must
    // change an existing joint.
    if (c.changedAfterMaking) axle.joint->SetSuspension({0.0f, 1.0f, c.angle});
    const Vec2 start = axle.wheel->position();
    // The impulse pushes equally along x and y. With an upright or level axis, half of it works
    // against the joint and must produce no motion.
    axle.wheel->AddImpulse({0.3f, 0.3f});
    runtime2.RunFrames(10);
    const Vec2 moved = axle.wheel->position() - start;
    // This is the free axis turned by 90 degrees: (0, 1) becomes (-1, 0).
    const Vec2 across(-c.freeAxis.y, c.freeAxis.x);
    EXPECT_GT(glm::dot(moved, c.freeAxis), 0.01f) << c.angle;
    EXPECT_NEAR(glm::dot(moved, across), 0.0f, 1e-3f) << c.angle;
  }
}

TEST_F(JointsTest, SliderLimitStates) {
  struct Case {
    const char* name;
    bool useLimits;
    float lower, upper;
    float motorSpeed;  // m/s along the axis (up)
    JointLimitState2D expected;
  };
  // The run lasts 1.5 s. At 2 m/s the lift reaches a limit 1 m away in half a second and is then
  // held there; at -1 m/s without limits it passes -1 and must still report Inactive.
  const Case cases[] = {
      {"no limits", false, -1, 1, -1, JointLimitState2D::Inactive},
      {"between the limits", true, -1, 1, 0, JointLimitState2D::Inactive},
      {"pulled down to the lower limit", true, -1, 1, -2, JointLimitState2D::LowerLimit},
      {"driven up to the upper limit", true, -1, 1, 2, JointLimitState2D::UpperLimit},
      {"limits that meet", true, 0, 0, 2, JointLimitState2D::EqualLimits},
  };
  for (const Case& c : cases) {
    Runtime runtime2;
    PhysicsWorld world2;
    runtime2.AddModule(world2);
    world2.SetGravity({0, 0});
    GameObject& lift = Spawn("Lift", {0, 0});
    lift.AddComponent<Rigidbody2D>();
    lift.AddComponent<BoxCollider2D>();
    auto& slider = lift.AddComponent<SliderJoint2D>();
    // An angle of 90 makes the axis vertical. No connected body is set, so the slider is held to
    // the world.
    slider.angle = 90;
    slider.useLimits = c.useLimits;
    slider.SetLimits(c.lower, c.upper);
    slider.SetMotor({c.motorSpeed, 1000});
    runtime2.RunFrames(90);
    EXPECT_EQ(slider.limitState(), c.expected) << c.name;
    EXPECT_NEAR(lift.transform().position().x, 0.0f, 1e-4f) << c.name << ": only along the axis";
    if (c.expected == JointLimitState2D::UpperLimit) {
      EXPECT_NEAR(slider.jointTranslation(), 1.0f, 0.01f) << c.name;
    }
    if (c.expected == JointLimitState2D::LowerLimit) {
      EXPECT_NEAR(lift.transform().position().y, -1.0f, 0.01f) << c.name;
    }
  }
}

TEST_F(JointsTest, ASliderOnABodyMeasuresItsWayAlongThatBody) {
  world.SetGravity({0, 0});
  GameObject& base = Spawn("Base", {2, 0});
  auto& baseBody = base.AddComponent<Rigidbody2D>();
  // A kinematic base is not pushed back by the motor, so all the motion shows up in the top body.
  baseBody.bodyType = RigidbodyType2D::Kinematic;
  GameObject& top = Spawn("Top", {2, 1});
  top.AddComponent<Rigidbody2D>();
  top.AddComponent<BoxCollider2D>();
  auto& slider = top.AddComponent<SliderJoint2D>();
  slider.connectedBody = &baseBody;
  slider.angle = 90;
  slider.SetMotor({-0.5f, 100});
  Steps(60);
  // Translation counts from where the joint was made, not from the base: one second at -0.5 m/s
  // gives -0.5, while the top moves from y = 1 to 0.5.
  EXPECT_NEAR(slider.jointTranslation(), -0.5f, 0.01f);
  EXPECT_NEAR(slider.jointSpeed(), -0.5f, 0.01f);
  EXPECT_NEAR(top.transform().position().y, 0.5f, 0.01f);
}

TEST_F(JointsTest, AHingeMotorTurnsInDegreesUpToItsLimits) {
  world.SetGravity({0, 0});
  GameObject& bridge = Spawn("Bridge", {0, 0});
  bridge.AddComponent<Rigidbody2D>();
  bridge.AddComponent<BoxCollider2D>().size = {4, 0.2f};
  auto& hinge = bridge.AddComponent<HingeJoint2D>();
  hinge.anchor = {-2, 0};  // turns about its left end, held to the world
  hinge.SetMotor({30, 1000});
  Steps(60);
  EXPECT_NEAR(hinge.jointSpeed(), 30.0f, 0.1f);
  EXPECT_NEAR(hinge.jointAngle(), 30.0f, 0.5f);
  EXPECT_NEAR(bridge.GetComponent<Rigidbody2D>()->rotation(), hinge.jointAngle(), 1e-3f);
  // The centre of mass is 2 m from the hinge at (-2, 0), so at 30 degrees its x is -2 + 2 × 0.866,
  // about -0.27.
  EXPECT_NEAR(bridge.GetComponent<Rigidbody2D>()->worldCenterOfMass().x,
              -2.0f + 2.0f * std::cos(glm::radians(hinge.jointAngle())), 0.01f);
  // The bridge is at 30 degrees and the motor still runs. Another second would take it to 60, so
  // stopping at 40 shows that the limits hold.
  hinge.SetLimits(0, 40);
  hinge.SetUseLimits(true);
  Steps(60);
  EXPECT_NEAR(hinge.jointAngle(), 40.0f, 1.0f);
}

TEST_F(JointsTest, AJointWaitsForItsBodiesAndIsRemadeWhenABodyComesBack) {
  world.SetGravity({0, 0});
  Axle axle = MakeAxle({0, 5});
  axle.wheel->SetEnabled(false);
  // The motor is set while no joint exists. Its values must be kept and used when the wheel's
  // return causes the joint to be made.
  axle.joint->SetMotor({90, 100});
  Steps(10);
  EXPECT_EQ(axle.joint->jointSpeed(), 0.0f) << "no wheel, no joint";
  axle.wheel->SetEnabled(true);
  axle.wheel->angularDamping = 0;
  Steps(30);
  EXPECT_NEAR(axle.wheel->angularVelocity(), 90.0f, 0.5f);
}

}  // namespace
}  // namespace cr::testing
