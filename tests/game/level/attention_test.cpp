/*
 * Checks which point of interest the hero looks at as the vehicle moves through round trigger
 * zones. The tests place zones at the hero's height, shift the vehicle and run a few frames so
 * that the triggers can report. The hero keeps a single target, so entering and leaving zones
 * overwrite each other's result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collectibles_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/level/attention_grabber.h"
#include "game/level/game_manager.h"
#include "game/vehicle/hero_controller.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr::testing {
namespace {

class AttentionTest : public CollectiblesTest {
 protected:
  /// A round attention zone at the hero's riding height.
  GameObject& Zone(const std::string& name, float x, float radius) {
    GameObject& zone = GameObject::Create(name);
    zone.transform().SetPosition({x, HeroPosition().y, 0});
    auto& trigger = zone.AddComponent<CircleCollider2D>();
    trigger.isTrigger = true;
    trigger.radius = radius;
    zone.AddComponent<AttentionGrabber>();
    return zone;
  }
  /// Moves the vehicle so that the hero is at `x`, and lets the triggers report.
  void PutHeroAt(float x) {
    // The hero sits at an offset from the vehicle, so the vehicle is moved by the distance the
    // hero still lacks. With the vehicle at 10, the hero at 12 and a target of 18, the vehicle
    // goes to 16.
    PlaceVehicleAt(vehicle().transform().position().x + x - HeroPosition().x);
    RunFrames(2);
  }
  const Transform* LookedAt() const { return hero().pointOfInterestTransform.Get(); }
};

TEST_F(AttentionTest, LastZoneEnteredWinsAndLeavingAnyZoneLooksAhead) {
  StartLevel();
  GameObject& a = Zone("A", 20, 3);  // 17..23
  GameObject& b = Zone("B", 24, 3);  // 21..27
  struct Step {
    float heroX;
    const Transform* lookedAt;
    const char* what;
  };
  // The steps build on each other. At 26 the hero is still inside B, yet leaving A has cleared the
  // target, and B does not set it again without a new entry.
  const std::vector<Step> steps = {
      {18, &a.transform(), "inside A"},
      {22, &b.transform(), "entered B while still in A"},
      {26, nullptr, "left A while still inside B"},
      {22, &a.transform(), "entered A again"},
      {30, nullptr, "left both"},
  };
  for (const Step& step : steps) {
    PutHeroAt(step.heroX);
    EXPECT_EQ(LookedAt(), step.lookedAt) << step.what;
  }
}

TEST_F(AttentionTest, ColliderOffTheHeroLayerChangesNothing) {
  StartLevel();
  GameObject& a = Zone("A", 20, 3);
  Zone("B", 40, 3);
  PutHeroAt(18);
  ASSERT_EQ(LookedAt(), &a.transform());

  // A loose ball on the default layer rolls into B and out of A; the vehicle's own body and wheels
  // sit in A all along.
  GameObject& ball = GameObject::Create("Ball");
  ball.transform().SetPosition({40, HeroPosition().y, 0});
  ball.AddComponent<Rigidbody2D>();
  ball.AddComponent<CircleCollider2D>().radius = 0.3f;
  RunFrames(3);
  EXPECT_EQ(LookedAt(), &a.transform());
  // At 2.5 above the centre the ball is inside the zone's radius of 3; moving it to 60 afterwards
  // makes it leave. Neither may change the hero's target.
  ball.transform().SetPosition({20, HeroPosition().y + 2.5f, 0});
  RunFrames(3);
  ball.transform().SetPosition({60, HeroPosition().y, 0});
  RunFrames(3);
  EXPECT_EQ(LookedAt(), &a.transform());
}

TEST_F(AttentionTest, ZoneWithoutAGameManagerRaisesGameManagerRequired) {
  LogCapture log;
  GameObject& zone = GameObject::Create("Lonely");
  zone.AddComponent<AttentionGrabber>();
  // One frame is enough for the zone to start and log the error.
  RunFrames(1);
  EXPECT_TRUE(log.Contains("Game Manager required"));
}

}  // namespace
}  // namespace cr::testing
