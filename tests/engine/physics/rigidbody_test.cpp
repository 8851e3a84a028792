/*
 * Checks how a body responds to velocities, impulses, type changes, sleep and moves to a target
 * position. Gravity is off by default here so that motion comes only from what a test does; tests
 * about falling or resting switch it on themselves. Some checks follow a call directly with no
 * step between, which shows that the change applies at once, while others step first. With 60
 * steps to a second, the expected positions follow from speed times time.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternions.h"
#include "physics_fixture.h"

namespace cr::testing {
namespace {

class RigidbodyTest : public PhysicsTest {
 protected:
  RigidbodyTest() { world.SetGravity({0, 0}); }
};

/// Moves its object's body by MovePosition every physics step.
class Mover : public Component {
 public:
  Vec2 step{0, 0};
  bool moving = true;
  // The target is worked out anew from the current position, so the steps add up: 60 steps of 1.5
  // / 60 make 1.5 m.
  void OnPhysicsStep() override {
    auto* body = GetComponent<Rigidbody2D>();
    if (moving) body->MovePosition(body->position() + step);
  }
};

TEST_F(RigidbodyTest, AngularVelocityIsInDegreesPerSecond) {
  GameObject& box = FallingBox("Box", {0, 0});
  auto& body = *box.GetComponent<Rigidbody2D>();
  body.angularDamping = 0;
  body.SetAngularVelocity(90);
  Steps(60);
  EXPECT_NEAR(body.angularVelocity(), 90.0f, 1e-3f);
  EXPECT_NEAR(body.rotation(), 90.0f, 0.01f);
  EXPECT_NEAR(ZAngleDegrees(box.transform().rotation()), 90.0f, 0.01f);
  Steps(240);
  // 300 steps are five seconds, and 5 × 90 gives 450; the rotation keeps counting past a full
  // turn.
  EXPECT_NEAR(body.rotation(), 450.0f, 0.05f) << "not wrapped";
}

TEST_F(RigidbodyTest, AnImpulseMovesTheBodyByItsMass) {
  struct Case {
    bool useAutoMass;
    float mass;
    Vec2 size;
    float expectedSpeed;  // impulse 4 / mass
  };
  // With automatic mass the 99 is ignored and the box's area counts: 2 × 1 weighs 2 and reaches
  // speed 2, and 1 × 1 weighs 1 and reaches 4.
  for (const Case c :
       {Case{false, 2.0f, {1, 1}, 2.0f}, Case{true, 99.0f, {2, 1}, 2.0f}, Case{true, 99.0f, {1, 1}, 4.0f}}) {
    GameObject& box = FallingBox("Box", {0, 0}, c.size);
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.useAutoMass = c.useAutoMass;
    body.mass = c.mass;
    // The mass fields were written just above and no step has run, so the impulse itself must take
    // them into account.
    body.AddImpulse({4, 0});
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << c.useAutoMass << " " << c.mass;
    Destroy(box);
  }
}

TEST_F(RigidbodyTest, TheCentreOfMassCanBeMovedAndMassChangesKeepIt) {
  GameObject& box = FallingBox("Box", {3, 1});
  auto& body = *box.GetComponent<Rigidbody2D>();
  Steps(1);
  EXPECT_NEAR(body.worldCenterOfMass().x, 3.0f, 1e-5f);
  // The centre is given in the body's own space: 0.5 on a box at x = 3 is 3.5 in the world.
  body.SetCenterOfMass({0.5f, 0});
  EXPECT_NEAR(body.worldCenterOfMass().x, 3.5f, 1e-5f);
  body.useAutoMass = false;
  body.mass = 10;
  Steps(1);
  // Recomputing the mass from the shape would move the centre back to 3.0; the one set by hand has
  // to survive.
  EXPECT_NEAR(body.worldCenterOfMass().x, 3.5f, 1e-5f);
  // A push through the centre of mass does not turn the body.
  body.AddForceAtPosition({0, 100}, body.worldCenterOfMass(), ForceMode2D::Impulse);
  // 100 divided by a mass of 10 gives 10. Applied anywhere but the centre of mass, the same push
  // would also spin the body.
  EXPECT_NEAR(body.velocity().y, 10.0f, 1e-4f);
  EXPECT_NEAR(body.angularVelocity(), 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, SleepingZeroesTheVelocityAsBox2DDoes) {
  auto& body = *FallingBox("Box", {0, 0}).GetComponent<Rigidbody2D>();
  body.SetVelocity({5, 0});
  body.SetAngularVelocity(30);
  body.Sleep();
  EXPECT_FALSE(body.IsAwake());
  EXPECT_EQ(body.velocity(), Vec2(0, 0));
  EXPECT_EQ(body.angularVelocity(), 0.0f);
  body.WakeUp();
  EXPECT_TRUE(body.IsAwake());
}

TEST_F(RigidbodyTest, TypeChangesApplyAtOnceAndKinematicKeepsTheVelocity) {
  world.SetGravity({0, -9.81f});
  auto& body = *FallingBox("Box", {0, 0}).GetComponent<Rigidbody2D>();
  body.SetVelocity({2, 0});
  body.SetKinematic(true);
  EXPECT_TRUE(body.isKinematic());
  Steps(60);
  EXPECT_EQ(body.velocity(), Vec2(2, 0)) << "no gravity on a kinematic body";
  EXPECT_NEAR(body.position().x, 2.0f, 1e-3f);
  body.SetBodyType(RigidbodyType2D::Static);
  EXPECT_EQ(body.velocity(), Vec2(0, 0));
  body.bodyType = RigidbodyType2D::Dynamic;  // written directly: applies before the next step
  Steps(30);
  // The body was static and at rest, so half a second of gravity gives about -4.9.
  EXPECT_LT(body.velocity().y, -4.0f);
}

TEST_F(RigidbodyTest, AnUnsimulatedBodyStaysPutAndCollidesWithNothing) {
  world.SetGravity({0, -9.81f});
  Ground();
  auto& body = *FallingBox("Box", {0, 3}).GetComponent<Rigidbody2D>();
  body.SetSimulated(false);
  Steps(30);
  // Exact equality is intended: an unsimulated body is not moved at all, even by gravity.
  EXPECT_EQ(body.position(), Vec2(0, 3));
  body.SetSimulated(true);
  Steps(120);
  EXPECT_NEAR(body.position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, AKinematicBodyMovedByPositionCarriesWhatRestsOnIt) {
  world.SetGravity({0, -9.81f});
  GameObject& platform = Spawn("Platform", {0, -0.5f});
  auto& platformBody = platform.AddComponent<Rigidbody2D>();
  platformBody.bodyType = RigidbodyType2D::Kinematic;
  auto& deck = platform.AddComponent<BoxCollider2D>();
  deck.size = {6, 1};
  deck.friction = 1.0f;
  Mover& mover = platform.AddComponent<Mover>();
  mover.moving = false;
  // The rider starts 0.1 above the deck, and the next 60 steps let it land and settle before the
  // platform moves.
  GameObject& rider = FallingBox("Rider", {0, 0.6f});
  rider.GetComponent<BoxCollider2D>()->friction = 1.0f;
  Steps(60);
  mover.moving = true;
  mover.step = {1.5f / 60, 0};
  Steps(60);
  EXPECT_NEAR(platform.transform().position().x, 1.5f, 1e-3f);
  // Friction needs a moment to bring the rider up to the platform's 1.5 m/s, so it trails by
  // roughly 0.1 m. The upper bound makes sure it does not overshoot.
  EXPECT_GT(rider.transform().position().x, 1.2f) << "carried by friction, not left behind";
  EXPECT_LT(rider.transform().position().x, 1.55f);
  EXPECT_EQ(platformBody.velocity(), Vec2(0, 0)) << "the move's velocity lasts one step";
  mover.moving = false;
  Steps(30);
  EXPECT_NEAR(platform.transform().position().x, 1.5f, 1e-3f);
}

TEST_F(RigidbodyTest, AKinematicBodyGetsToAFarTargetOverSeveralSteps) {
  // A body moves at most 2 m per step.
  GameObject& lift = Spawn("Lift", {0, 0});
  auto& body = lift.AddComponent<Rigidbody2D>();
  body.bodyType = RigidbodyType2D::Kinematic;
  lift.AddComponent<BoxCollider2D>();
  Steps(1);
  // The target is kept between steps: x goes to 2, then 4, then 5, so three steps are needed in
  // all.
  body.MovePosition({5, 0});
  body.MoveRotation(30);
  Steps(1);
  EXPECT_NEAR(body.position().x, 2.0f, 1e-4f);
  // The rotation is within reach of one step and finishes while the position is still on its way.
  EXPECT_NEAR(body.rotation(), 30.0f, 1e-3f);
  Steps(2);
  EXPECT_NEAR(body.position().x, 5.0f, 1e-4f);
  // Extra steps show that the target is dropped on arrival, leaving no velocity that would carry
  // the body on.
  Steps(3);
  EXPECT_NEAR(body.position().x, 5.0f, 1e-4f) << "and stops there";
  EXPECT_EQ(body.velocity(), Vec2(0, 0));
}

}  // namespace
}  // namespace cr::testing
