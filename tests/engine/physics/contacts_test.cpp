/*
 * Checks which trigger and contact hooks fire, in what order and with what data, by attaching
 * recorders and reading the text entries they leave in one shared journal. Scenes run for enough
 * frames to reach a known state, such as falling, awake on the ground or asleep, and then a layer,
 * flag, offset or object is changed. The layer matrix is static state that outlives a test, so
 * each test that changes it puts it back before it ends. Tests that loop over cases build a second
 * runtime and world for each case.
 */
#include <gtest/gtest.h>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "physics_fixture.h"

namespace cr::testing {
namespace {

class ContactsTest : public PhysicsTest {
 protected:
  /// Hook names (the part after the label) in the order `label` received them, without repeats in a row.
  static std::vector<std::string> Sequence(const std::string& label) {
    std::vector<std::string> sequence;
    // The dot ends the label, so a label that merely starts with the same letters is not picked
    // up.
    for (const std::string& e : Entries(label + ".")) {
      std::string hook = e.substr(label.size() + 1);
      // Only neighbouring repeats collapse: Enter, Stay, Stay, Exit becomes Enter, Stay, Exit,
      // while a second Enter after the Exit would still show.
      if (sequence.empty() || sequence.back() != hook) sequence.push_back(hook);
    }
    return sequence;
  }
};

TEST_F(ContactsTest, ATriggerReportsEnterStayExitOnceEachInOrderToBothObjects) {
  GameObject& zone = Spawn("Zone", {0, 5});
  zone.AddComponent<BoxCollider2D>().isTrigger = true;
  Record(zone);
  GameObject& ball = Spawn("Ball", {0, 8});
  ball.AddComponent<Rigidbody2D>();
  ball.AddComponent<CircleCollider2D>().radius = 0.25f;
  Record(ball);
  Steps(120);  // falls through the zone and on
  using Seq = std::vector<std::string>;
  EXPECT_EQ(Sequence("Zone"), (Seq{"TriggerEnter(Ball)", "TriggerStay(Ball)", "TriggerExit(Ball)"}));
  EXPECT_EQ(Sequence("Ball"), (Seq{"TriggerEnter(Zone)", "TriggerStay(Zone)", "TriggerExit(Zone)"}));
  EXPECT_EQ(Count("Zone.TriggerEnter(Ball)"), 1);
  EXPECT_EQ(Count("Ball.TriggerExit(Zone)"), 1);
  // The zone ends at y = 4.5 and the ball's radius is 0.25, so below 4 the ball has left it
  // completely.
  EXPECT_LT(ball.transform().position().y, 4.0f);
}

TEST_F(ContactsTest, AColliderOnAChildReportsToItsObjectAndToItsBodysObject) {
  GameObject& zone = Spawn("Zone", {0, 5});
  zone.AddComponent<BoxCollider2D>().isTrigger = true;
  GameObject& car = Spawn("Car", {0, 8});
  car.AddComponent<Rigidbody2D>();
  Record(car);
  GameObject& bumper = Spawn("Bumper", {0, 8});
  bumper.transform().SetParent(&car.transform());
  bumper.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
  Record(bumper);
  Steps(45);
  // Car has no collider of its own, so this entry can only reach it through the body that the
  // bumper's collider belongs to.
  EXPECT_EQ(Count("Car.TriggerEnter(Zone)"), 1);
  EXPECT_EQ(Count("Bumper.TriggerEnter(Zone)"), 1);
  EXPECT_EQ(bumper.GetComponent<BoxCollider2D>()->attachedRigidbody(), car.GetComponent<Rigidbody2D>());
}

TEST_F(ContactsTest, SolidContactsEnterAndExitWithTheOtherSideAndANormalTowardsTheReceiver) {
  GameObject& ground = Ground();
  ground.tag = "Terrain";
  Recorder& groundLog = Record(ground);
  GameObject& box = FallingBox("Box", {0, 3});
  Recorder& boxLog = Record(box);
  Steps(90);
  ASSERT_EQ(Count("Box.ContactEnter(Ground)"), 1);
  ASSERT_EQ(Count("Ground.ContactEnter(Box)"), 1);
  EXPECT_GT(Count("Box.ContactStay(Ground)"), 3);
  const Contact2D& hit = boxLog.lastEnter;
  EXPECT_EQ(hit.gameObject().tag, "Terrain");
  EXPECT_EQ(hit.rigidbody, nullptr) << "the ground is static on its own";
  EXPECT_EQ(hit.ownCollider, box.GetComponent<BoxCollider2D>());
  EXPECT_EQ(hit.pointCount, 2);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << "from the ground up to the box";
  EXPECT_NEAR(hit.point().y, 0.0f, 0.02f);
  // The velocity is that of the other side as seen by the receiver. A box falling at v therefore
  // records +v, and the ground records -v for the same contact.
  EXPECT_GT(hit.relativeVelocity.y, 5.0f) << "the ground rushes up at the falling box";
  EXPECT_NEAR(groundLog.lastEnter.normal.y, -1.0f, 1e-4f);
  EXPECT_EQ(groundLog.lastEnter.rigidbody, box.GetComponent<Rigidbody2D>());
  EXPECT_NEAR(groundLog.lastEnter.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);

  // The count is taken once the box has settled. A sleeping pair sends no Stay, so 60 more frames
  // must leave it unchanged.
  const int stays = Count("Box.ContactStay(Ground)");
  Steps(60);
  EXPECT_EQ(Count("Box.ContactStay(Ground)"), stays) << "asleep on the ground: nothing new to tell";

  box.GetComponent<Rigidbody2D>()->SetVelocity({0, 8});
  Steps(10);
  EXPECT_EQ(Count("Box.ContactExit(Ground)"), 1);
  EXPECT_EQ(Count("Ground.ContactExit(Box)"), 1);
}

TEST_F(ContactsTest, TheLayerMatrixDecidesWhatCollides) {
  struct Case {
    int boxLayer;
    int groundLayer;
    bool ignored;  // the pair (8, 9) is ignored
    bool lands;
  };
  // Only the first case falls through. The second shows that ignoring (8, 9) leaves 8 on 8 solid,
  // and the last that a high layer such as 30 collides by default.
  for (const Case c :
       {Case{8, 9, true, false}, Case{8, 8, true, true}, Case{8, 9, false, true}, Case{30, 9, false, true}}) {
    Physics2D::IgnoreLayerCollision(8, 9, c.ignored);
    // Each case gets a new runtime and world, so the box and ground of the previous case take no
    // part in it.
    Runtime runtime2;
    PhysicsWorld world2;
    runtime2.AddModule(world2);
    Ground().layer = c.groundLayer;
    GameObject& box = FallingBox("Box", {0, 2});
    box.layer = c.boxLayer;
    runtime2.RunFrames(60);
    // A box that lands rests at y = 0.5, and one that passes through the ground is below 0 after a
    // second, so the sign of y tells them apart.
    EXPECT_EQ(box.transform().position().y > 0.0f, c.lands) << c.boxLayer << " on " << c.groundLayer;
    // The pair was set as (8, 9) and is asked for as (9, 8), which shows the matrix is symmetric.
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(9, 8), c.ignored) << "both ways";
  }
  Physics2D::IgnoreLayerCollision(8, 9, false);
}

TEST_F(ContactsTest, ChangingLayersAtRunTimeRefiltersTouchingBodies) {
  Ground().layer = 9;
  GameObject& box = FallingBox("Box", {0, 2});
  box.layer = 8;
  Steps(120);  // at rest, asleep
  ASSERT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  Physics2D::IgnoreLayerCollision(9, 10);
  // The box sleeps while touching the ground, so the new layer must both refilter the existing
  // contact and wake the body, or it would hang where it is.
  box.layer = 10;
  Steps(60);
  EXPECT_LT(box.transform().position().y, -1.0f) << "a new layer that ignores the ground";
  Physics2D::IgnoreLayerCollision(9, 10, false);

  GameObject& other = FallingBox("Other", {5, 2});
  other.layer = 8;
  Steps(120);
  ASSERT_NEAR(other.transform().position().y, 0.5f, 0.02f);
  // This time no object changes its layer. The matrix alone has to reach a pair that is already
  // resting.
  Physics2D::IgnoreLayerCollision(8, 9);
  Steps(60);
  EXPECT_LT(other.transform().position().y, -1.0f) << "a matrix change applies to resting bodies";
  Physics2D::IgnoreLayerCollision(8, 9, false);
}

TEST_F(ContactsTest, DestroyingAnObjectMidContactIsSafeAndItsComponentsHearNothingMore) {
  struct Case {
    const char* name;
    bool fromHook;
  };
  for (const Case c : {Case{"from a contact hook", true}, Case{"between frames", false}}) {
    Recorder::Journal().clear();
    Runtime runtime2;
    PhysicsWorld world2;
    runtime2.AddModule(world2);
    GameObject& ground = Ground();
    Recorder& groundLog = Record(ground);
    // The box starts 0.1 above the ground, so it lands within the 10 frames and has no time to
    // fall asleep. An awake contact is needed for the Stay hook to run again.
    GameObject& box = FallingBox("Box", {0, 0.6f});
    Record(box);
    runtime2.RunFrames(10);  // landed, still awake
    ASSERT_GT(Count("Box.ContactStay(Ground)"), 0) << c.name;
    if (c.fromHook) {
      // The receiver is the ground, so the contact's object is the box, destroyed while contacts
      // are still being reported.
      groundLog.onStay = [&](Contact2D& contact) { Destroy(contact.gameObject()); };
    } else {
      Destroy(box);
    }
    runtime2.RunFrames(10);
    const auto& journal = Recorder::Journal();
    const auto gone = std::find(journal.begin(), journal.end(), "Box.Destroy");
    ASSERT_NE(gone, journal.end()) << c.name;
    // Searching from just after the Destroy entry catches a late Exit or Stay sent to the dead
    // box; rfind at position 0 is a prefix test.
    EXPECT_TRUE(std::none_of(gone + 1, journal.end(), [](const std::string& e) { return e.rfind("Box.", 0) == 0; }))
        << c.name;
    EXPECT_FALSE(Physics2D::Raycast({0, 3}, {0, -1}, 2.0f)) << c.name << ": the box is out of the world";
  }
}

TEST_F(ContactsTest, TurningASolidColliderIntoATriggerLetsWhatRestsOnItThrough) {
  GameObject& platform = Spawn("Platform", {0, -0.5f});
  auto& floor = platform.AddComponent<BoxCollider2D>();
  floor.size = {4, 1};
  GameObject& box = FallingBox("Box", {0, 1});
  Record(box);
  Steps(120);  // asleep on the platform
  ASSERT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  // Sleep is a precondition: the switch to a trigger has to wake the box, since a sleeping body
  // would stay in mid-air.
  ASSERT_FALSE(box.GetComponent<Rigidbody2D>()->IsAwake());
  floor.SetTrigger(true);
  Steps(60);
  EXPECT_LT(box.transform().position().y, -2.0f);
  const auto hooks = Entries("Box.");
  const auto exit = std::find(hooks.begin(), hooks.end(), "Box.ContactExit(Platform)");
  ASSERT_NE(exit, hooks.end());
  EXPECT_EQ(*(exit + 1), "Box.TriggerEnter(Platform)") << "solid contact ends, trigger overlap begins";
  EXPECT_EQ(Count("Box.TriggerExit(Platform)"), 1);

  floor.SetTrigger(false);
  box.transform().SetPosition({0, 2, 0});
  // The box has been falling for a second, so its speed is cleared along with its position;
  // otherwise it would hit the platform fast.
  box.GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  Steps(90);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f) << "and solid again";
}

TEST_F(ContactsTest, DisablingAColliderEndsItsContacts) {
  GameObject& ground = Ground();
  GameObject& box = FallingBox("Box", {0, 1});
  Record(box);
  Steps(60);
  ground.GetComponent<BoxCollider2D>()->SetEnabled(false);
  Steps(60);
  EXPECT_EQ(Count("Box.ContactExit(Ground)"), 1) << "the collider is alive, so its partner hears of it";
  EXPECT_LT(box.transform().position().y, -1.0f);
  ground.GetComponent<BoxCollider2D>()->SetEnabled(true);
  // No step runs between enabling and this ray, so the collider must return to the world at once.
  // The ray at x = 5 is well clear of the box at x = 0.
  EXPECT_TRUE(Physics2D::Raycast({5, 3}, {0, -1})) << "back in the world";
}

TEST_F(ContactsTest, MovingATriggersOffsetKeepsItsOverlapGoing) {
  // An elevator's detection zone follows its cabin through the offset every frame.
  Ground();
  GameObject& zone = Spawn("Zone", {0, 1});
  auto& trigger = zone.AddComponent<BoxCollider2D>();
  trigger.isTrigger = true;
  trigger.size = {6, 3};
  Record(zone);
  FallingBox("Car", {0, 1});
  for (int i = 0; i < 60; ++i) {
    // At the last pass, i = 59, the offset is (1.18, 0.59). The zone then spans x = -1.82 to 4.18
    // and y = 0.09 to 3.09 and still covers the car, so an Exit could only come from rebuilding
    // the shape.
    trigger.offset = {0.02f * static_cast<float>(i), 0.01f * static_cast<float>(i)};
    Steps(1);
  }
  EXPECT_EQ(Count("Zone.TriggerEnter(Car)"), 1);
  EXPECT_EQ(Count("Zone.TriggerExit(Car)"), 0);
  EXPECT_NEAR(trigger.bounds().center().x, 0.02f * 59, 1e-4f);
  // The zone now starts at x = 17, far from the car, so the overlap must end.
  trigger.offset = {20, 0};
  Steps(2);
  EXPECT_EQ(Count("Zone.TriggerExit(Car)"), 1) << "moved away from the car";
}

}  // namespace
}  // namespace cr::testing
