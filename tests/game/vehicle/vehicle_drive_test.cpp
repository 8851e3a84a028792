// The vehicle template driven through a level with real physics: the mission gate, ground and air
// control, high-speed reports, and what the tuning lets it do (speed, hills, jumps).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/math/quaternions.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/wheel_joint_2d.h"
#include "game/common/audio_manager.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/vehicle/hero_controller.h"
#include "game/vehicle/vehicle_physics.h"
#include "vehicle_fixture.h"
#include "vehicle_probe.h"

namespace cr::testing {
namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

/// What both wheel motors are doing.
enum class Motors { Off, Braking, Reversing, Driving, Mixed };

std::string Describe(Motors motors) {
  switch (motors) {
    case Motors::Off:
      return "off";
    case Motors::Braking:
      return "braking";
    case Motors::Reversing:
      return "reversing";
    case Motors::Driving:
      return "driving";
    case Motors::Mixed:
      break;
  }
  return "mixed";
}

Motors MotorsOf(const VehiclePhysics& vehicle) {
  const WheelJoint2D& front = *vehicle.frontWheel;
  const WheelJoint2D& rear = *vehicle.rearWheel;
  if (!front.useMotor && !rear.useMotor) return Motors::Off;
  if (!front.useMotor || !rear.useMotor || front.motor.motorSpeed != rear.motor.motorSpeed) return Motors::Mixed;
  const float speed = front.motor.motorSpeed;
  if (speed == 0) return Motors::Braking;
  if (speed == vehicle.maxReverseRPM) return Motors::Reversing;
  if (speed == -vehicle.maxRPM) return Motors::Driving;
  return Motors::Mixed;
}

float SignedRotation(const VehiclePhysics& vehicle) {
  const float rotation = vehicle.GetRotation();
  return rotation > 180 ? rotation - 360 : rotation;
}

// The HUD hands its controls over in its update, after the frame's physics steps: the drive sees
// a press from the next frame on.
class VehicleDrive : public VehicleTest {
 protected:
  /// A flat level in which the player has touched gas once and the vehicle stands still again.
  void StartMissionOnFlatTrack() {
    LoadLevel();
    LayFlatTrack();
    RunSeconds(1);
    hud().GasDown();
    RunFrames(2);
    hud().GasUp();
    ASSERT_TRUE(vehicle().MissionStarted());
    RunSeconds(1);
  }

  /// Full gas on the ground, hands off in the air, as a player takes hills and jumps.
  void DriveLikeAPlayer(float seconds, float* highest = nullptr) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (vehicle().MissionStarted() && !vehicle().IsGrounded()) {
        hud().GasUp();
      } else {
        hud().GasDown();
      }
      RunFrames(1);
      if (highest) *highest = std::max(*highest, body().position().y);
    }
  }
};

// What the game plays is the template's tuning: a value left out of it would silently fall back to
// the class's default.
TEST_F(VehicleDrive, TheTemplateSetsEveryTuningValue) {
  std::ifstream file(CR_SOURCE_DIR "/assets/templates/VehicleHero.json");
  const nlohmann::json vehicleHero = nlohmann::json::parse(file);
  nlohmann::json fields;
  const std::function<void(const nlohmann::json&)> search = [&](const nlohmann::json& object) {
    for (const nlohmann::json& component : object.value("components", nlohmann::json::array()))
      if (component.value("type", "") == "VehiclePhysics") fields = component["fields"];
    for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) search(child);
  };
  for (const nlohmann::json& root : vehicleHero["objects"]) search(root);
  ASSERT_TRUE(fields.is_object()) << "VehicleHero has no VehiclePhysics";

  const TypeInfo& type = *TypeRegistry::Current().Find("VehiclePhysics");
  for (const FieldInfo& field : type.OwnFields()) {
    if (field.type->kind == FieldKind::Reference) continue;
    EXPECT_TRUE(fields.contains(field.name)) << field.name;
  }
}

TEST_F(VehicleDrive, WithoutInputItHoldsStillOnASlopeAndTheClockStaysAtZero) {
  LoadLevel();
  const float slope = std::tan(20 * kDegrees);
  LayTrack({{-60, -60 * slope}, {60, 60 * slope}});
  GameObject::FindWithTag("Spawn")->transform().SetRotation(AngleAxis(20, {0, 0, 1}));
  RunSeconds(1);
  const Vec2 settled = body().position();

  RunSeconds(5);

  EXPECT_NEAR(body().position().x, settled.x, 0.01f);
  EXPECT_NEAR(body().position().y, settled.y, 0.01f);
  EXPECT_EQ(Describe(MotorsOf(vehicle())), "braking");
  EXPECT_FALSE(vehicle().MissionStarted());
  EXPECT_FALSE(manager().gameStarted);
  EXPECT_EQ(manager().totalTime, 0.0f);
}

TEST_F(VehicleDrive, GasStartsTheClockAndDrivesForwardPastHighSpeed) {
  LoadLevel();
  LayFlatTrack();
  RunSeconds(1);
  ASSERT_EQ(manager().totalTime, 0.0f);

  hud().GasDown();
  RunFrames(2);
  EXPECT_TRUE(vehicle().MissionStarted());
  EXPECT_TRUE(manager().gameStarted);
  EXPECT_EQ(Describe(MotorsOf(vehicle())), "driving");

  RunSeconds(3);
  EXPECT_GT(body().velocity().x, 15.0f);
  RunSeconds(5);
  // Top speed on the flat is maxRPM on 0.5 m wheels, a little above the high-speed mark.
  EXPECT_GT(body().velocity().x, 20.0f);
  EXPECT_LT(body().velocity().x, 24.0f);
  EXPECT_TRUE(VehicleProbe{vehicle()}.isInHighSpeedMode());
  EXPECT_NEAR(manager().totalTime, 8.0f + 2.0f / 60.0f, 0.01f);
  EXPECT_FALSE(manager().heroDropped);
}

TEST_F(VehicleDrive, ClimbsATwentyDegreeHill) {
  LoadLevel();
  const float top = 100 * std::tan(20 * kDegrees);
  LayTrack({{-50, 10}, {-50, 0}, {10, 0}, {110, top}, {400, top}, {400, top + 10}});
  RunFrames(1);

  DriveLikeAPlayer(10);

  EXPECT_GT(body().position().x, 120.0f);
  EXPECT_GT(body().position().y, top);
  EXPECT_FALSE(manager().heroDropped);
  EXPECT_LT(std::abs(SignedRotation(vehicle())), 10.0f);
}

TEST_F(VehicleDrive, LandsAJumpWhenTheControlsAreReleasedInTheAir) {
  LoadLevel();
  // A 15° ramp with a 4 m drop behind it, taken at top speed.
  LayTrack({{-50, 10}, {-50, 0}, {40, 0}, {55, 4}, {55, 0}, {500, 0}, {500, 10}});
  RunFrames(1);
  float highest = 0;

  DriveLikeAPlayer(8, &highest);

  EXPECT_GT(highest, 5.0f);
  EXPECT_GT(body().position().x, 120.0f);
  EXPECT_FALSE(manager().heroDropped);
  EXPECT_LT(std::abs(SignedRotation(vehicle())), 10.0f);
}

struct GroundCase {
  const char* what;
  bool gas;
  bool brake;
  float rotation;
  float vx;
  Motors expected;
};

TEST_F(VehicleDrive, GroundControlFollowsSpeedAndAttitude) {
  StartMissionOnFlatTrack();
  const GroundCase cases[] = {
      {"brake at exactly slowestVelocity", false, true, 0, 5.0f, Motors::Braking},
      {"brake just below slowestVelocity", false, true, 0, 4.99f, Motors::Reversing},
      {"brake rolling backward", false, true, 0, -3, Motors::Reversing},
      {"gas rolling backward at exactly slowestVelocity", true, false, 0, -5.0f, Motors::Driving},
      {"gas rolling backward just faster", true, false, 0, -5.01f, Motors::Braking},
      {"gas and brake: brake rules, fast", true, true, 0, 10, Motors::Braking},
      {"gas and brake: brake rules, slow", true, true, 0, 1, Motors::Reversing},
      {"upside down, brake at speed", false, true, 180, 10, Motors::Reversing},
      {"upside down, gas rolling backward fast", true, false, 180, -10, Motors::Driving},
      {"exactly 90 degrees is upright", false, true, 90, 10, Motors::Braking},
      {"just past 90 degrees is upside down", false, true, 90.01f, 10, Motors::Reversing},
      {"exactly 300 degrees is upright", true, false, 300, -10, Motors::Braking},
      {"just below 300 degrees is upside down", true, false, 299.99f, -10, Motors::Driving},
      {"neither control", false, false, 0, 3, Motors::Off},
  };
  for (const GroundCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts coasting, so each also checks that the motors engage again.
    vehicle().Neutral();
    TurnTo(vehicle().transform(), c.rotation);
    body().SetVelocity({c.vx, 0});
    vehicle().SetUserControlGas(c.gas);
    vehicle().SetUserControlBrake(c.brake);
    vehicle().HandleInput();
    EXPECT_EQ(Describe(MotorsOf(vehicle())), Describe(c.expected));
  }
}

TEST_F(VehicleDrive, HighSpeedModeHasHysteresisAndReportsEachChangeOnce) {
  StartMissionOnFlatTrack();
  auto& music = *GameObject::Find("AudioManager")->GetComponent<AudioManager>();
  struct Step {
    float vx;
    bool mode;
    const char* report;
  };
  const Step steps[] = {
      {19.99f, false, "none"},   {20, true, "entered"}, {25, true, "none"},   {15, true, "none"},
      {14.99f, false, "exited"}, {10, false, "none"},   {-25, false, "none"}, {20, true, "entered"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("vx " + std::to_string(step.vx));
    // The music's next clip tells which report, if any, this step made.
    music.currentClip = music.nextClip = nullptr;
    body().SetVelocity({step.vx, 0});
    RunFrames(1);
    const char* report = music.nextClip == music.gameAudioClips[2]   ? "entered"
                         : music.nextClip == music.gameAudioClips[1] ? "exited"
                                                                     : "none";
    EXPECT_STREQ(report, step.report);
    EXPECT_EQ(VehicleProbe{vehicle()}.isInHighSpeedMode(), step.mode);
    EXPECT_EQ(hero().heroAnimator->GetBool("isExcited"), step.mode);
  }
}

struct AirCase {
  const char* what;
  bool gas;
  bool brake;
  int spin;  // sign of the body's angular velocity
};

TEST_F(VehicleDrive, AirControlTiltsTheBodyAndBrakeWins) {
  StartMissionOnFlatTrack();
  const AirCase cases[] = {
      {"gas lifts the nose", true, false, +1},
      {"brake drops the nose", false, true, -1},
      {"both: the nose drops", true, true, -1},
      {"neither: no torque", false, false, 0},
  };
  for (const AirCase& c : cases) {
    SCOPED_TRACE(c.what);
    // High above the ground, still, with the wheels held so that no motor turns the body.
    vehicle().Brake();
    for (Rigidbody2D* b : bodies()) {
      b->SetVelocity({0, 0});
      b->SetAngularVelocity(0);
    }
    vehicle().transform().SetPosition({0, 30, 0});
    vehicle().transform().SetRotation(Quat(1, 0, 0, 0));
    if (c.gas) hud().GasDown();
    if (c.brake) hud().BrakesDown();

    RunFrames(10);

    EXPECT_FALSE(vehicle().IsGrounded());
    const float spin = body().angularVelocity();
    // The suspension settling in free fall turns the body by a few degrees/s on its own.
    const int sign = spin > 5.0f ? 1 : spin < -5.0f ? -1 : 0;
    EXPECT_EQ(sign, c.spin) << "angular velocity " << spin << " deg/s";
    // In the air the motors keep what they last had.
    EXPECT_EQ(Describe(MotorsOf(vehicle())), "braking");
    hud().GasUp();
    hud().BrakesUp();
  }
}

}  // namespace
}  // namespace cr::testing
