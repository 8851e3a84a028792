// A meteor's strike on the rover, with real physics: its shadow marks the spot from launch and
// grows as it falls; the strike kicks the rover back and up with its nose thrown up, which turns
// over a driver who keeps the gas on and leaves one who levels the rover in the air on its wheels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/angles.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/vehicle/meteor.h"
#include "game/vehicle/meteor_impact.h"
#include "game/vehicle/vehicle_physics.h"
#include "vehicle_fixture.h"

namespace cr::testing {
namespace {

class MeteorStrike : public VehicleTest {
 protected:
  /// A meteor from the template, launched so that its dive ends at `at`.
  Meteor& LaunchAt(Vec2 at) {
    GameObject* made = Runtime::Current().Spawn("Meteors/Meteor", Vec3(at + Vec2(25, 40), 0));
    EXPECT_TRUE(made);
    GameObject& aim = GameObject::Create("Aim");
    // The dive goes five units ahead of what it is aimed at.
    aim.transform().SetPosition({at - Vec2(5, 0), 0});
    Meteor& meteor = *made->GetComponent<Meteor>();
    meteor.AttackPoint(aim.transform(), 2);
    return meteor;
  }

  SpriteRenderer& ShadowOf(Meteor& meteor) {
    return *meteor.transform().Find("Shadow")->gameObject().GetComponent<SpriteRenderer>();
  }

  /// Frames until the rover is thrown up, at most a second's worth.
  int UntilStruck() {
    for (int frame = 0; frame < 60; ++frame) {
      RunFrames(1);
      if (body().velocity().y > 2.0f) return frame;
    }
    ADD_FAILURE() << "the meteor never struck the rover";
    return -1;
  }
};

TEST_F(MeteorStrike, TheShadowMarksTheSpotAtLaunchAndGrowsAndDarkensUntilTheStrike) {
  LoadLevel();
  LayFlatTrack();
  RunFrames(1);
  Meteor& meteor = LaunchAt({40, 1});
  SpriteRenderer& shadow = ShadowOf(meteor);
  RunFrames(1);
  const Vec3 mark = shadow.transform().position();
  EXPECT_NEAR(mark.x, 40, 0.01f);
  EXPECT_NEAR(mark.y, 0, 0.05f) << "on the ground under the spot";
  float scale = shadow.transform().localScale().x;
  float alpha = shadow.color.a;
  EXPECT_LT(scale, 0.5f) << "small at launch";
  EXPECT_GT(alpha, 0.0f);
  while (meteor.state == MeteorState::Attacking) {
    RunFrames(1);
    if (meteor.state != MeteorState::Attacking) break;
    EXPECT_GE(shadow.transform().localScale().x, scale);
    EXPECT_GE(shadow.color.a, alpha);
    scale = shadow.transform().localScale().x;
    alpha = shadow.color.a;
    EXPECT_NEAR(shadow.transform().position().x, 40, 0.01f) << "it stays put while the meteor falls and spins";
  }
  EXPECT_GT(scale, 0.9f) << "full size as the meteor arrives";
  while (!meteor.isIdle()) RunFrames(1);
  EXPECT_EQ(shadow.color.a, 0.0f) << "gone once the meteor has bounced away";
}

TEST_F(MeteorStrike, AStruckRoverIsKickedBackAndUpOnceWithItsNoseThrownUp) {
  LoadLevel();
  LayFlatTrack("Untagged");
  RunSeconds(1);
  const Vec2 before = body().velocity();
  const float turnBefore = body().angularVelocity();
  LaunchAt(body().position());
  ASSERT_GE(UntilStruck(), 0);
  const MeteorImpact impact;
  EXPECT_NEAR(body().velocity().x - before.x, impact.push.x, 1.0f);
  EXPECT_GT(body().velocity().y, impact.push.y * 0.7f);
  EXPECT_GT(body().angularVelocity() - turnBefore, impact.spin * 0.7f) << "nose up";
  // However long the meteor overlaps it, the rover feels it once.
  RunFrames(3);
  EXPECT_LT(body().velocity().y, impact.push.y);
}

TEST_F(MeteorStrike, GasKeptOnInTheAirTurnsItOverWhileLevellingItLandsOnTheWheels) {
  for (const bool careful : {false, true}) {
    SCOPED_TRACE(careful ? "levelled with the brake" : "gas kept on");
    LoadLevel();
    LayFlatTrack();
    RunSeconds(1);
    LaunchAt(body().position());
    ASSERT_GE(UntilStruck(), 0);
    for (int frame = 0; frame < 180; ++frame) {
      const float nose = DeltaAngle(0, vehicle().GetRotation());
      if (careful) {
        // What a player does on seeing the nose come up: brake tips it down, until it is level.
        if (nose > 5 && !vehicle().IsGrounded()) {
          hud().BrakesDown();
        } else {
          hud().BrakesUp();
        }
      } else {
        hud().GasDown();
      }
      RunFrames(1);
    }
    const float nose = std::abs(DeltaAngle(0, vehicle().GetRotation()));
    if (careful) {
      EXPECT_FALSE(manager().heroDropped);
      EXPECT_LT(nose, 30.0f) << "on its wheels";
    } else {
      EXPECT_TRUE(manager().heroDropped || nose > 90.0f) << "turned over";
    }
  }
}

}  // namespace
}  // namespace cr::testing
