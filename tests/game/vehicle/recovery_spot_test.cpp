// Recovery lifts a stuck rover into clear space: five units straight up when it fits there, else
// the nearest spot upward or back along the track where it stands upright with room ahead, never
// into a fall-out pit. And a rover that drops into a fall-out pit loses the level at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/angles.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/common/shared_data.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/vehicle/fall_out_zone.h"
#include "game/vehicle/vehicle_physics.h"
#include "vehicle_fixture.h"

namespace cr::testing {
namespace {

/// A closed outline: solid all round.
std::vector<Vec2> Box(Vec2 lower, Vec2 upper) { return {lower, {upper.x, lower.y}, upper, {lower.x, upper.y}, lower}; }

GameObject& FallOutFloor(Vec2 centre, Vec2 size) {
  GameObject& zone = GameObject::Create("FallOut");
  zone.transform().SetPosition({centre, 0});
  auto& box = zone.AddComponent<BoxCollider2D>();
  box.isTrigger = true;
  box.size = size;
  zone.AddComponent<FallOutZone>();
  return zone;
}

struct Landing {
  Vec2 lifted;
  Vec2 standing;
};

class RecoverySpot : public VehicleTest {
 protected:
  /// The rover held upside down at `at` (as if it lay there), recovered, and given three seconds
  /// to settle: where the lift left it and where it stands.
  Landing RecoverUpsideDownAt(Vec2 at) {
    GameObject* spawn = GameObject::FindWithTag("Spawn");
    spawn->transform().SetPosition({at, 0});
    TurnTo(spawn->transform(), 180);
    RunFrames(1);
    vehicle().PauseVehicle();
    vehicle().RestoreStuckVehicle();
    for (int frame = 0; vehicle().GetStuckState() == stuckState::restoring && frame < 600; ++frame) RunFrames(1);
    EXPECT_EQ(vehicle().GetStuckState(), stuckState::free);
    const Vec2 lifted = body().position();
    RunSeconds(3);
    EXPECT_LT(std::abs(DeltaAngle(0, vehicle().GetRotation())), 30.0f) << "on its wheels";
    return {lifted, body().position()};
  }
};

TEST_F(RecoverySpot, InTheOpenItLiftsFiveUnitsStraightUp) {
  LoadLevel();
  LayFlatTrack("Untagged");
  GameObject* spawn = GameObject::FindWithTag("Spawn");
  TurnTo(spawn->transform(), 180);
  RunSeconds(1);
  const Vec2 lying = body().position();
  vehicle().RestoreStuckVehicle();
  float highest = lying.y;
  for (int frame = 0; vehicle().GetStuckState() == stuckState::restoring && frame < 600; ++frame) {
    RunFrames(1);
    highest = std::max(highest, body().position().y);
    EXPECT_NEAR(body().position().x, lying.x, 0.01f) << "straight up";
  }
  // The lift stops once the height rounds to the target's.
  EXPECT_GT(highest, lying.y + 4.4f - 0.5f);
  EXPECT_LT(highest, lying.y + 5.01f);
}

TEST_F(RecoverySpot, UnderALedgeItComesUpOnTopOfItNotInsideIt) {
  LoadLevel();
  LayFlatTrack("Untagged");
  // Where five units up would be inside the ledge, which is how a rover got locked for ever.
  GameObject& ledge = LayTrack(Box({40, 3.6f}, {56, 5.2f}), "Untagged");
  const Landing landing = RecoverUpsideDownAt({48, 1.6f});
  EXPECT_GT(landing.standing.y, 5.2f) << "on the ledge";
  EXPECT_NEAR(landing.lifted.x, 48, 0.01f) << "straight up";
  for (Collider2D* touching : Physics2D::OverlapCircleAll(landing.standing + Vec2(0, 0.3f), 0.9f))
    EXPECT_NE(&touching->gameObject(), &ledge) << "inside the ledge";
}

TEST_F(RecoverySpot, AgainstAStepItIsSetDownBeforeTheStepWithRoomToDriveAtIt) {
  LoadLevel();
  // A lift well: a deck half a metre down, then a wall 3.5 m high. Lifted straight up, the rover
  // came down with one wheel on the deck and one on the ledge and tipped back against the wall.
  LayTrack({{-50, 10}, {-50, 0}, {48.1f, 0}, {48.1f, -0.5f}, {51.9f, -0.5f}, {51.9f, 3}, {500, 3}, {500, 12}},
           "Untagged");
  const Landing landing = RecoverUpsideDownAt({50.4f, 1.0f});
  EXPECT_LE(landing.lifted.x, 51.9f - 3.3f) << "room ahead of the nose";
  EXPECT_GT(landing.lifted.x, 51.9f - 5.0f) << "no further back than needed";
  EXPECT_LT(landing.standing.y, 2.0f) << "on the road or the deck, below the ledge";
}

TEST_F(RecoverySpot, AWallAheadSendsItBackOverAFallOutPitNeverIntoIt) {
  LoadLevel();
  // Road, a pit from 28 to 38 whose floor loses the level, a lip of road too short to stand on
  // with room ahead, and a cliff at 42.
  LayTrack({{-50, 10}, {-50, 0}, {28, 0}, {28, -10}, {38, -10}, {38, 0}, {42, 0}, {42, 40}, {500, 40}}, "Untagged");
  FallOutFloor({33, -9}, {10, 2});
  const Landing landing = RecoverUpsideDownAt({40, 1.6f});
  EXPECT_LT(landing.lifted.x, 28.0f) << "before the pit";
  EXPECT_GT(landing.lifted.x, 24.0f) << "just before it";
  EXPECT_GT(landing.standing.y, -1.0f);
  EXPECT_FALSE(manager().heroDropped);
}

TEST_F(RecoverySpot, DrivingIntoAFallOutPitLosesTheLevelAtOnce) {
  LoadLevel();
  LayTrack({{-50, 10}, {-50, 0}, {20, 0}, {20, -8}, {30, -8}, {30, 0}, {500, 0}, {500, 10}}, "Untagged");
  FallOutFloor({25, -7}, {10, 2});
  RunFrames(1);
  hud().GasDown();
  int frame = 0;
  while (!manager().heroDropped && frame < 600) {
    RunFrames(1);
    ++frame;
  }
  ASSERT_TRUE(manager().heroDropped) << "the hero drops out in the pit";
  EXPECT_LT(frame, 300);
  RunSeconds(1.5f);
  SharedData* data = GameObject::FindWithTag("SharedData")->GetComponent<SharedData>();
  ASSERT_TRUE(data->stringData.contains("endReason"));
  EXPECT_EQ(data->stringData.at("endReason"), "heroDropped");
}

}  // namespace
}  // namespace cr::testing
