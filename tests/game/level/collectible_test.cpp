/*
 * Follows a cookie from the touch that collects it to the end of its flight towards the vehicle.
 * The first tests let the trigger do the work and check the count, the display and the hero's
 * look. The others start the flight directly and compare each frame with a separate calculation of
 * the same damped motion, so the position and `smoothVelocity` of one frame are the input for the
 * next.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "collectibles_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/level/collectible.h"
#include "game/level/collectible_hero_trigger.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/vehicle/hero_controller.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr::testing {
namespace {

// Has to equal the step that the fixture runs per frame, because the expected flight is worked out
// with it.
constexpr float kFrame = 1.0f / 60.0f;

// One state of the flight. The velocity belongs to it because the next step depends on it as much
// as on the position.
struct FlightStep {
  Vec3 position;
  Vec3 velocity;
};

// The cookie's flight as the design writes it out: smooth time 0.2 s, no speed limit, landing
// exactly on the target when the step would pass it.
FlightStep DesignedFlightStep(Vec3 position, Vec3 velocity, Vec3 target, float dt) {
  // At 1/60 s, omega is 10, x is 0.167 and k is about 0.847. Starting at rest at distance d, the
  // step leaves 1.167 * 0.847 = 0.988 of d, so the cookie sets off gently, at about 1.4 d per
  // second.
  const float omega = 2.0f / 0.2f;
  const float x = omega * dt;
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 c = position - target;
  const Vec3 t = (velocity + omega * c) * dt;
  const Vec3 next = target + (c + t) * k;
  // The product is positive only when the new point lies beyond the target as seen from the old
  // one. The step then ends on the target with zero velocity, so there is no overshoot.
  if (glm::dot(target - position, next - target) > 0) return {target, {0, 0, 0}};
  return {next, (velocity - omega * t) * k};
}

// The component sits on a child of the spawned holder. A holder without one would mean
// dereferencing null, so pass only cookie objects.
Collectible& CookieOf(GameObject& holder) { return *holder.GetComponentInChildren<Collectible>(); }

TEST_F(CollectiblesTest, CookieOnTheVehicleIsCountedOnceAndEndsTheHerosLook) {
  StartLevel();
  hero().setPointOfInterest(landmark().transform());
  // Dropped onto the vehicle: its body, wheels and hero all enter the trigger in the same step.
  GameObject* holder = runtime->Spawn("Cookie", vehicle().transform().position());
  Collectible& cookie = CookieOf(*holder);
  CollectibleHeroTrigger* zone = holder->GetComponentInChildren<CollectibleHeroTrigger>();
  ASSERT_NE(zone, nullptr);
  RunFrames(3);

  EXPECT_TRUE(cookie.isCollected);
  // Several colliders touch the trigger in one step, yet the count may rise only by one.
  EXPECT_EQ(manager().collectedCookies, 1);
  EXPECT_GT(hud().cookies[0]->fadeAlpha(), 0);
  EXPECT_EQ(cookie.targetTransform.Get(), &vehicle().transform());
  EXPECT_FALSE(hero().pointOfInterestTransform);
  EXPECT_FALSE(zone->gameObject().activeSelf());
  EXPECT_EQ(cookie.GetValue(), 1);
}

TEST_F(CollectiblesTest, CookieTouchedAfterTheHeroDroppedStaysUncollectedAndVisible) {
  StartLevel();
  // Set before the cookie appears, so that its very first contact already finds the hero dropped.
  manager().heroDropped = true;
  GameObject* holder = runtime->Spawn("Cookie", vehicle().transform().position());
  RunFrames(3);

  EXPECT_FALSE(CookieOf(*holder).isCollected);
  EXPECT_EQ(manager().collectedCookies, 0);
  EXPECT_TRUE(CookieOf(*holder).gameObject().activeInHierarchy());
}

TEST_F(CollectiblesTest, CookieFollowsTheMovingVehicleUntilItsAnimationEnds) {
  StartLevel();
  manager().VehicleInputTriggered();
  hud().GasDown();
  RunSeconds(1);
  // Spawned away from the vehicle, 4 behind and 6 above, to leave the flight some distance. The
  // hit is then reported to the manager directly and not through the trigger.
  GameObject* holder = runtime->Spawn("Cookie", vehicle().transform().position() + Vec3(-4, 6, 0));
  Collectible& cookie = CookieOf(*holder);
  RunFrames(1);
  manager().HitCollectible(cookie);

  int frames = 0;
  // The limit of 120 frames ends the loop even if the animation never switches the cookie off; the
  // checks below then fail.
  while (cookie.gameObject().activeSelf() && frames < 120) {
    const FlightStep before{holder->transform().position(), cookie.smoothVelocity};
    RunFrames(1);
    ++frames;
    if (!cookie.gameObject().activeSelf()) break;
    // The start state is read before the frame but the vehicle's position after it, because the
    // cookie chases the place the vehicle has reached in that same frame.
    const FlightStep expected =
        DesignedFlightStep(before.position, before.velocity, vehicle().transform().position(), kFrame);
    const Vec3 now = holder->transform().position();
    ASSERT_NEAR(now.x, expected.position.x, 1e-3f) << "frame " << frames;
    ASSERT_NEAR(now.y, expected.position.y, 1e-3f) << "frame " << frames;
  }
  // The "Collected" clip lasts half a second; its last event switches the cookie off.
  EXPECT_FALSE(cookie.gameObject().activeSelf());
  // Half a second is 30 frames. The upper bound leaves three more for the clip to start and for
  // its last event to arrive.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 33);
  EXPECT_GT(vehicle().transform().position().x, 3.0f) << "the vehicle was meant to be moving";

  const Vec3 rest = holder->transform().position();
  RunFrames(20);
  EXPECT_EQ(holder->transform().position(), rest) << "the holder stays where the flight ended";
}

TEST_F(CollectiblesTest, FlightLandsExactlyOnATargetItWouldPass) {
  GameObject& holder = GameObject::Create("Holder");
  GameObject& cookieObject = GameObject::Create("Cookie");
  cookieObject.transform().SetParent(&holder.transform());
  Collectible& cookie = cookieObject.AddComponent<Collectible>();
  GameObject& target = GameObject::Create("Target");
  target.transform().SetPosition({3, 1, 0});
  {
    // There is no manager in this test, so the expected complaint is captured in a scope of its
    // own. The flight itself needs only a target.
    LogCapture log;
    RunFrames(1);
    EXPECT_TRUE(log.Contains("Game Manager required"));
  }
  cookie.CollectionComplete(target.transform());

  bool landed = false;
  for (int frame = 0; frame < 12 && !landed; ++frame) {
    // Once the cookie has speed, the target jumps to just ahead of it: the next step would pass it.
    if (frame == 10) {
      // Ten steps have built up enough speed for one frame to cover far more than 0.01, so the
      // next step has to take the landing branch.
      target.transform().SetPosition(holder.transform().position() + glm::normalize(cookie.smoothVelocity) * 0.01f);
    }
    const FlightStep expected =
        DesignedFlightStep(holder.transform().position(), cookie.smoothVelocity, target.transform().position(), kFrame);
    RunFrames(1);
    ASSERT_NEAR(glm::distance(holder.transform().position(), expected.position), 0.0f, 1e-4f) << "frame " << frame;
    // Zero velocity marks the landing, since the calculation returns exactly zero only there.
    // Exact equality can therefore be asked for below, with no tolerance.
    landed = expected.velocity == Vec3(0, 0, 0);
  }
  ASSERT_TRUE(landed);
  EXPECT_EQ(holder.transform().position(), target.transform().position());
  EXPECT_EQ(cookie.smoothVelocity, Vec3(0, 0, 0));
}

}  // namespace
}  // namespace cr::testing
