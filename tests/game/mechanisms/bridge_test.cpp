/*
 * Drives bridges by sending them trigger records directly, where a value of 1 is a press and 0 a
 * release, then lets time run and looks at the outcome. The pivot bridge is judged by its hinge
 * motor and angle, the animated ones by their animator state and the final pose of the deck.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/hinge_joint_2d.h"
#include "interactables_fixture.h"

namespace cr::testing {
namespace {

class PivotBridgeTest : public InteractablesTest {
 protected:
  PivotBridgeTest() {
    Load("pivot_bridge");
    RunFrames(1);
  }
  HingeJoint2D& hinge() { return Get<HingeJoint2D>("Bridge/Deck"); }
  // Both parts are needed, since the motor speed alone does not tell whether the motor is switched
  // on.
  bool Turning() { return hinge().useMotor && hinge().motor.motorSpeed == 30.0f; }
};

TEST_F(PivotBridgeTest, AReleaseDoesNotTurnIt) {
  Send("Bridge", 0, "Bridge");
  RunSeconds(1);
  EXPECT_FALSE(Turning());
  EXPECT_NEAR(hinge().jointAngle(), 0, 0.5f);
}

// The first press sets a stop for 2 s. The deck still turns at 1.9 s and has stopped by 2.1 s,
// although the second press, made at 1 s, would by itself have lasted until 3 s.
TEST_F(PivotBridgeTest, TheEarliestPendingStopEndsTheRun) {
  // disableTime is 2 s: a second press one second in does not extend the run.
  Send("Bridge", 1, "Bridge");
  RunSeconds(1);
  EXPECT_TRUE(Turning());
  Send("Bridge", 1, "Bridge");
  RunSeconds(0.9f);
  EXPECT_TRUE(Turning());
  // At 30 degrees a second, 1.9 s gives at most about 57 degrees, so 45 leaves room for the deck
  // to gather speed.
  EXPECT_GT(hinge().jointAngle(), 45) << "the deck swings down counter-clockwise";
  RunSeconds(0.2f);
  EXPECT_FALSE(hinge().useMotor);
}

}  // namespace
}  // namespace cr::testing

namespace cr::testing {
namespace {

class AnimatedBridgeTest : public InteractablesTest {
 protected:
  AnimatedBridgeTest() {
    Load("animated_bridges");
    RunFrames(1);
  }
  static Animator& AnimatorOf(const std::string& bridge) { return Get<Animator>(bridge); }
};

TEST_F(AnimatedBridgeTest, ATractingBridgeSlidesOutOnTheFirstPressOnly) {
  Send("Tracting", 0, "Tracting");
  RunFrames(2);
  EXPECT_EQ(AnimatorOf("Tracting").currentStateName(), "Retracted");
  // Later presses must neither restart the animation nor leave ButtonPressed set, since a waiting
  // trigger could fire a transition later.
  for (int press = 0; press < 3; ++press) {
    Send("Tracting", 1, "Tracting");
    RunFrames(2);
    EXPECT_EQ(AnimatorOf("Tracting").currentStateName(), "Extend");
    EXPECT_FALSE(AnimatorOf("Tracting").GetBool("ButtonPressed")) << "press " << press << " left a trigger behind";
  }
  RunSeconds(3.5f);
  EXPECT_NEAR(Object("Tracting/Deck").transform().localPosition().x, -3.0f, 1e-3f);
}

TEST_F(AnimatedBridgeTest, ATriggeredBridgeReleasedBeforeItStartsDoesNotPlay) {
  Send("Triggered", 1, "Triggered");
  // No frame runs between press and release, so the animator has not yet acted on the press and
  // the release can still withdraw it.
  Send("Triggered", 0, "Triggered");
  RunFrames(2);
  EXPECT_EQ(AnimatorOf("Triggered").currentStateName(), "Raised");
  Send("Triggered", 1, "Triggered");
  RunFrames(2);
  EXPECT_EQ(AnimatorOf("Triggered").currentStateName(), "Cycle");
  RunSeconds(3);
  EXPECT_NEAR(Object("Triggered/Deck").transform().localEulerAngles().z, 0.0f, 0.5f) << "lowered across the gap";
}

}  // namespace
}  // namespace cr::testing
