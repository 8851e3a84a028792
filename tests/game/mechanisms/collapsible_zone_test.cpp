/*
 * Loads small scenes and lets physics run to check what happens when a body touches a collapsing
 * platform, a zone that switches off collisions, or a trigger that starts a collapse. Each fixture
 * loads its scene and runs one frame before the test acts on it. The tests then advance by frames
 * or seconds and read the result from rigidbodies, colliders, animators and the log. Most waits
 * are worked out from a speed or a delay in the scene, so changing either there means changing the
 * times here.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/mechanisms/collapsing_platform_controller.h"
#include "interactables_fixture.h"

namespace cr::testing {
namespace {

class CollapsingPlatformTest : public InteractablesTest {
 protected:
  CollapsingPlatformTest() {
    Load("collapsing_platform");
    RunFrames(1);
  }
  Rigidbody2D& ledge() { return Get<Rigidbody2D>("Ledge"); }
  CollapsingPlatformController* controller() { return Object("Ledge").GetComponent<CollapsingPlatformController>(); }
};

TEST_F(CollapsingPlatformTest, HoldsUnderAnythingButTheVehicle) {
  MakeBox("Crate", {0, 1});
  RunSeconds(3);
  EXPECT_TRUE(ledge().isKinematic());
  EXPECT_FALSE(controller()->IsInvoking("MakeDynamic"));
  EXPECT_FLOAT_EQ(ledge().position().y, 0.0f);
}

TEST_F(CollapsingPlatformTest, FallsItsDelayAfterTheVehicleLands) {
  MakeBox("Car", {0, 1}, {1, 0.5f}, "Player");
  const int landed = FramesUntil([&] { return controller()->IsInvoking("MakeDynamic"); }, 2 * 60);
  ASSERT_GE(landed, 0);
  // The count starts at the landing found above. After 0.9 s the ledge must still hold, and the
  // next 0.2 s bring the total to 1.1 s, just past the delay.
  RunSeconds(0.9f);  // collapseTime is 1 s
  EXPECT_TRUE(ledge().isKinematic());
  RunSeconds(0.2f);
  EXPECT_FALSE(ledge().isKinematic());
  EXPECT_EQ(Object("Ledge").layer, Layers::NameToLayer("Default")) << "no longer ground for the wheels";
  RunSeconds(1);
  EXPECT_LT(ledge().position().y, -1.0f);
}

TEST_F(CollapsingPlatformTest, LeavingTheViewRemovesTheControllerOnlyOnceFallen) {
  controller()->OnBecameInvisible();
  RunFrames(1);
  ASSERT_NE(controller(), nullptr) << "still held: it stays armed";
  // Called directly, so the ledge falls without a landing or a delay. The same call that left the
  // controller in place above must now remove it.
  controller()->MakeDynamic();
  controller()->OnBecameInvisible();
  RunFrames(1);
  EXPECT_EQ(controller(), nullptr);
  EXPECT_FALSE(ledge().isKinematic()) << "the pieces remain";
}

class CollisionDisableZoneTest : public InteractablesTest {
 protected:
  CollisionDisableZoneTest() {
    Load("collision_disable_zone");
    RunFrames(1);
    // At 4 units a second a box covers 1 unit in the first 0.25 s, so the listed one starts at x =
    // −5.
    for (const char* name : {"Listed", "Unlisted"}) Get<Rigidbody2D>(name).SetVelocity({4, 0});
  }
};

TEST_F(CollisionDisableZoneTest, AListedBoxIsNonSolidExactlyWhileInside) {
  const BoxCollider2D& listed = Get<BoxCollider2D>("Listed");
  RunSeconds(0.25f);  // x = −4: not yet in the zone (−3..3)
  EXPECT_FALSE(listed.isTrigger);
  RunSeconds(1);  // x = 0: at the wall, inside the zone
  EXPECT_TRUE(listed.isTrigger);
  RunSeconds(1.5f);  // x = 6: out again
  EXPECT_FALSE(listed.isTrigger);
  EXPECT_GT(Get<Rigidbody2D>("Listed").position().x, 5.0f) << "it passed through the wall";
}

TEST_F(CollisionDisableZoneTest, AnUnlistedBoxStaysSolid) {
  // Unhindered, the box would cover 12 units in this time.
  RunSeconds(3);
  EXPECT_FALSE(Get<BoxCollider2D>("Unlisted").isTrigger);
  EXPECT_LT(Get<Rigidbody2D>("Unlisted").position().x, 0.0f) << "stopped by the wall";
}

class CollapsibleTest : public InteractablesTest {
 protected:
  CollapsibleTest() {
    Load("collapsibles");
    RunFrames(1);
  }
  /// A box without gravity put inside the trigger at `x` and taken out again.
  void VisitTwice(float x) {
    GameObject& box = MakeBox("Visitor", {x - 5, 0});
    // Keeps the box at the trigger's height, so that it enters and leaves only by the moves below.
    box.GetComponent<Rigidbody2D>()->gravityScale = 0;
    for (int visit = 0; visit < 2; ++visit) {
      box.transform().SetPosition({x, 0, 0});
      // Each position is held for two frames so that the physics notices it; moved in and out
      // within one frame, the box would never count as having entered.
      RunFrames(2);
      box.transform().SetPosition({x - 5, 0, 0});
      RunFrames(2);
    }
  }
};

TEST_F(CollapsibleTest, ATripwireCollapsesItsTargetOnce) {
  VisitTwice(10);
  const Animator& tower = Get<Animator>("Tower");
  EXPECT_EQ(tower.currentStateName(), "Fallen");
  // The first entry's trigger was used up by the fall. One still set here could only come from the
  // second visit; the banner's test below expects just that.
  EXPECT_FALSE(tower.GetBool("Collapse")) << "a second entry fired again";
}

TEST_F(CollapsibleTest, TheBannerLosesItsEdgeAndCollapsesOnEveryEntry) {
  LogCapture log;
  VisitTwice(0);
  std::size_t lines = 0;
  for (const LogCapture::Line& line : log.Lines()) lines += line.text == "Triggered collapsible!";
  EXPECT_EQ(lines, 2u);
  EXPECT_EQ(Object("Banner").GetComponent<EdgeCollider2D>(), nullptr);
  EXPECT_NE(Object("Banner").GetComponent<BoxCollider2D>(), nullptr) << "its trigger stays";
  EXPECT_TRUE(Get<Animator>("Banner").GetBool("Collapse")) << "fired again after it had fallen";
}

}  // namespace
}  // namespace cr::testing
