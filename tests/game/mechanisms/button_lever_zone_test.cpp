/*
 * Tests the parts that start mechanisms: a sprung button, a lever and a manipulation zone. Bodies
 * are dropped, driven or placed so that physics contacts set the parts off, and EventProbe
 * components on the receivers collect the records that come out. The button reports both edges of
 * its travel, the lever fires once for the right visitor, and the zone shows or hides its target
 * without sending a record.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/slider_joint_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/mechanisms/button_control.h"
#include "game/mechanisms/interactable_object_meta_data.h"
#include "game/mechanisms/lever_control.h"
#include "game/mechanisms/manipulation_zone.h"
#include "interactables_fixture.h"

namespace cr::testing {
namespace {

class ButtonTest : public InteractablesTest {
 protected:
  // The probes are attached before any frame runs, so not even the first press can be missed.
  ButtonTest() {
    Load("button");
    for (const char* receiver : {"ReceiverA", "ReceiverB"}) Object(receiver).AddComponent<EventProbe>();
  }

  EventProbe& A() { return Get<EventProbe>("ReceiverA"); }
  EventProbe& B() { return Get<EventProbe>("ReceiverB"); }
  void LiftWeightOff() { Object("Weight").transform().SetPosition({6, 0.5f, 0}); }
  void PutWeightOn() { Object("Weight").transform().SetPosition({0, 1, 0}); }
  GameObject& Glare() { return *Get<ButtonControl>("Button/Top").lightGlare; }
};

TEST_F(ButtonTest, SendsOneOneWhileHeldAndOneZeroWhenBackUp) {
  RunSeconds(2);  // the weight lands on the cap and stays there
  EXPECT_EQ(Get<SliderJoint2D>("Button/Top").limitState(), JointLimitState2D::LowerLimit);
  // A single 1 after two seconds shows that holding the button down does not repeat the record
  // each frame.
  EXPECT_EQ(A().Values(), std::vector<int>{1});
  EXPECT_TRUE(Glare().activeSelf());

  LiftWeightOff();
  RunSeconds(1);
  EXPECT_EQ(Get<SliderJoint2D>("Button/Top").limitState(), JointLimitState2D::UpperLimit);
  EXPECT_EQ(A().Values(), (std::vector<int>{1, 0}));
  EXPECT_FALSE(Glare().activeSelf());

  PutWeightOn();
  RunSeconds(1.5f);
  EXPECT_EQ(A().Values(), (std::vector<int>{1, 0, 1}));
}

TEST_F(ButtonTest, TintsTheCapOnEachEdge) {
  const ButtonControl& button = Get<ButtonControl>("Button/Top");
  RunSeconds(2);
  EXPECT_EQ(Get<SpriteRenderer>("Button/Top").color, button.pressedColor);
  LiftWeightOff();
  RunSeconds(1);
  EXPECT_EQ(Get<SpriteRenderer>("Button/Top").color, button.releasedColor);
}

TEST_F(ButtonTest, EachReceiverGetsItsOwnRecordInListOrder) {
  std::vector<std::string> order;
  // Both probes write into one journal, because their separate lists could not show which receiver
  // was served first.
  A().journal = &order;
  B().journal = &order;
  RunSeconds(2);
  EXPECT_EQ(order, (std::vector<std::string>{"ReceiverA", "ReceiverB"}));
  ASSERT_EQ(A().received.size(), 1u);
  ASSERT_EQ(B().received.size(), 1u);
  // The sender is the cap, the object that carries ButtonControl, and not its parent Button.
  EXPECT_EQ(A().received[0].sender, "Top");
  EXPECT_EQ(B().received[0].sender, "Top");
  EXPECT_EQ(B().received[0].value, 1);
}

TEST_F(ButtonTest, ACapThatNeverGetsBackUpSendsNoRelease) {
  RunSeconds(2);
  // A lid stops the cap half-way: it has left the bottom but never reaches the top.
  GameObject& lid = GameObject::Create("Lid");
  // The box is 1 high and centred at 0.75, so its lower face is at 0.25 and blocks the cap there.
  // It gets no rigidbody, so the cap cannot push it away.
  lid.transform().SetPosition({0, 0.25f + 0.5f, 0});
  lid.AddComponent<BoxCollider2D>().size = {2, 1};
  LiftWeightOff();
  RunSeconds(1);
  // Inactive means the cap rests between its two limits. The release belongs to the upper limit,
  // so the probe still holds only the press.
  EXPECT_EQ(Get<SliderJoint2D>("Button/Top").limitState(), JointLimitState2D::Inactive);
  EXPECT_EQ(A().Values(), std::vector<int>{1});
}

// Nothing is sent by hand here: the weight, the button and the receiver list set in the scene have
// to work together to turn the deck.
TEST_F(ButtonTest, APressLowersTheWiredPivotBridge) {
  const HingeJoint2D& hinge = Get<HingeJoint2D>("Bridge/Deck");
  RunSeconds(4);
  EXPECT_NEAR(hinge.jointAngle(), 90, 2) << "the deck lies across the gap";
}

// One body that drives through the lever, with whether it should open it.
struct Visitor {
  const char* name;
  const char* tag;
  bool opens;
};

class LeverTest : public InteractablesTest {
 protected:
  LeverTest() {
    Load("lever");
    Object("Receiver").AddComponent<EventProbe>();
    RunFrames(1);
  }

  /// A body without gravity that drives through the lever's trigger and comes back through it.
  void DriveThroughTwice(const std::string& name, const std::string& tag) {
    // Starts at x = -3 and moves at 6 units a second for one second, ending near x = 3; the return
    // leg brings it back to about -3. Without gravity it stays at height 1 throughout.
    GameObject& visitor = MakeBox(name, {-3, 1}, {0.5f, 0.5f}, tag);
    Rigidbody2D& body = *visitor.GetComponent<Rigidbody2D>();
    body.gravityScale = 0;
    body.SetVelocity({6, 0});
    RunSeconds(1);
    body.SetVelocity({-6, 0});
    RunSeconds(1);
  }

  EventProbe& Receiver() { return Get<EventProbe>("Receiver"); }
  bool Opened() { return Get<Animator>("Lever").GetBool("opened"); }
};

class LeverVisitorTest : public LeverTest, public ::testing::WithParamInterface<Visitor> {};

TEST_P(LeverVisitorTest, OpensOnceForTheObjectNamedAndTaggedPlayer) {
  EXPECT_FALSE(Opened());
  DriveThroughTwice(GetParam().name, GetParam().tag);
  // Two passes still give a single 1 for the right visitor, and no record at all for the others.
  EXPECT_EQ(Receiver().Values(), GetParam().opens ? std::vector<int>{1} : std::vector<int>{});
  EXPECT_EQ(Opened(), GetParam().opens);
}

// The second and third visitors each match only one of name and tag, so a lever that checked just
// one of them would fail here.
INSTANTIATE_TEST_SUITE_P(Visitors, LeverVisitorTest,
                         ::testing::Values(Visitor{"Player", "Player", true}, Visitor{"Player", "Untagged", false},
                                           Visitor{"frontWheel", "Player", false}),
                         [](const ::testing::TestParamInfo<Visitor>& visitor) {
                           return std::string(visitor.param.name) + "_" + visitor.param.tag;
                         });

// The drive opens the lever and sends 1. The two editor calls then close and reopen it, adding 0
// and 1, although a visitor could no longer move it.
TEST_F(LeverTest, EditorTriggerTogglesPastTheOneShotGuard) {
  DriveThroughTwice("Player", "Player");
  LeverControl& lever = Get<LeverControl>("Lever");
  lever.EditorTrigger();
  lever.EditorTrigger();
  EXPECT_EQ(Receiver().Values(), (std::vector<int>{1, 0, 1}));
  // The comparison above does not stop the test when it fails, so this guards the access to the
  // first record.
  ASSERT_FALSE(Receiver().received.empty());
  EXPECT_EQ(Receiver().received[0].sender, "Lever");
}

using EventTest = InteractablesTest;

// Sending to an object that has components but no handler is allowed, and must not even log a
// line.
TEST_F(EventTest, ARecordForAnObjectWithoutAReceiverIsDropped) {
  LogCapture log;
  GameObject& plain = GameObject::Create("Plain");
  plain.AddComponent<SpriteRenderer>();
  plain.SendMessage("DidReceiveTriggerWithParams", InteractableObjectMetaData{});
  EXPECT_TRUE(log.Lines().empty());
}

class ManipulationZoneTest : public InteractablesTest {
 protected:
  ManipulationZoneTest() {
    Load("manipulation_zone");
    RunFrames(1);
  }
  static void Place(GameObject& object, Vec2 at) { object.transform().SetPosition({at.x, at.y, 0}); }
  bool TargetShown() { return Object("Zone").GetComponent<ManipulationZone>()->targetObject->activeSelf(); }
};

TEST_F(ManipulationZoneTest, HidesOnTheFirstEntryAndShowsOnTheFirstExit) {
  GameObject& first = MakeBox("First", {-5, 0});
  GameObject& second = MakeBox("Second", {5, 0});
  // Without gravity the boxes stay where they are placed, so only the moves below change who is in
  // the zone.
  for (GameObject* box : {&first, &second}) box->GetComponent<Rigidbody2D>()->gravityScale = 0;
  RunFrames(2);
  EXPECT_TRUE(TargetShown());

  Place(first, {-0.4f, 0});
  // Placing a box only moves its transform; the frames that follow let physics notice the overlap
  // and tell the zone.
  RunFrames(2);
  EXPECT_FALSE(TargetShown());
  Place(second, {0.4f, 0});
  RunFrames(2);
  // A second entry changes nothing, because the target is already hidden.
  EXPECT_FALSE(TargetShown());

  Place(first, {-5, 0});  // the second box is still inside: the zone does not count
  RunFrames(2);
  EXPECT_TRUE(TargetShown());
}

}  // namespace
}  // namespace cr::testing
