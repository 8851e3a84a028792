// Stuck recovery, freezing, elevator capture, the end zone and the loss, in a level with real
// physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/math/angles.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/wheel_joint_2d.h"
#include "game/common/shared_data.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/vehicle/hero_controller.h"
#include "game/vehicle/vehicle_physics.h"
#include "vehicle_fixture.h"
#include "vehicle_probe.h"

namespace cr::testing {
namespace {

// Radians per degree. Motor speeds here count as degrees per second, so a speed times this and the
// wheel radius gives road speed: 360 is 6.28 rad/s, or 3.14 units per second on a wheel of radius
// 0.5.
constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr float kWheelRadius = 0.5f;

// Two comparisons are needed because the angle wraps at 360: a lean of 5 degrees reads 5 to one
// side and 355 to the other. Exactly 10 and 350 do not count as upright.
bool Upright(const VehiclePhysics& vehicle) {
  const float rotation = vehicle.GetRotation();
  return rotation < 10 || rotation > 350;
}

// The sign gives the direction: negative drives forward, positive backs up.
float FrontMotorSpeed(const VehiclePhysics& vehicle) { return vehicle.frontWheel->motor.motorSpeed; }

using VehicleRecovery = VehicleTest;

// Follows one recovery from end to end: lying stuck, the offer, the lift with frozen bodies, the
// release and the landing. The stuck state is polled after each frame, so the waiting time is
// measured in frames.
TEST_F(VehicleRecovery, OnItsRoofItOffersRecoveryAfterThreeSecondsAndRecoveryRightsIt) {
  LoadLevel();
  // Ground not tagged "Terrain", so that the hero's head on it does not end the level.
  LayFlatTrack("Untagged");
  // Turned before the first frame runs, so the vehicle starts the level upside down.
  TurnTo(GameObject::FindWithTag("Spawn")->transform(), 180);
  RunFrames(1);
  int frame = 0;
  // The first frame may already have found it stuck, which counts as frame 0; -1 means not seen
  // stuck yet.
  int stuckAt = vehicle().GetStuckState() == stuckState::stuck ? 0 : -1;
  // The cap of 600 frames, ten seconds at 60 a second, ends the loop if the offer never comes; the
  // assertion after it then reports the failure.
  while (vehicle().GetStuckState() != stuckState::shouldRestore && frame < 600) {
    RunFrames(1);
    ++frame;
    if (stuckAt < 0 && vehicle().GetStuckState() == stuckState::stuck) stuckAt = frame;
  }
  ASSERT_EQ(vehicle().GetStuckState(), stuckState::shouldRestore);
  // One step turns it stuck, then 3 s of counted steps and the one that sees the count.
  EXPECT_GE(frame - stuckAt, 181);
  // At 60 steps a second 3 s is 180 steps, so the offer is due 181 steps after the stuck one; one
  // step more is accepted.
  EXPECT_LE(frame - stuckAt, 182);
  const float lying = body().position().y;

  vehicle().RestoreStuckVehicle();
  // No frame has run since the call, so the state change and the freeze must happen inside
  // RestoreStuckVehicle itself.
  EXPECT_EQ(vehicle().GetStuckState(), stuckState::restoring);
  EXPECT_TRUE(vehicle().IsPaused());
  for (Rigidbody2D* b : bodies()) EXPECT_TRUE(b->isKinematic());
  float highest = lying;
  for (frame = 0; vehicle().GetStuckState() == stuckState::restoring && frame < 600; ++frame) {
    RunFrames(1);
    // The peak is tracked on each frame because the height at the end of the recovery need not be
    // the greatest one reached.
    highest = std::max(highest, body().position().y);
  }
  ASSERT_EQ(vehicle().GetStuckState(), stuckState::free);
  EXPECT_GT(highest, lying + 4.0f);
  EXPECT_FALSE(vehicle().IsPaused());
  for (Rigidbody2D* b : bodies()) EXPECT_FALSE(b->isKinematic());

  // Long enough to drop, settle and be found stuck again if it had landed badly.
  RunSeconds(3);
  EXPECT_TRUE(Upright(vehicle()));
  EXPECT_EQ(vehicle().GetStuckState(), stuckState::free);
  EXPECT_FALSE(manager().heroDropped);
}

struct StuckCase {
  float rotation;
  float speed;
  stuckState expected;
};

// Each case resets the state, sets one pose and speed, and runs a single step. Both angle limits
// are exclusive, so 70 and 300 stay free while 70.01 and 299.99 are stuck; at 180 degrees a speed
// of 5 is free and 4.99 is stuck.
TEST_F(VehicleRecovery, TiltedAndSlowIsStrictlyBetween70And300BelowSpeed5) {
  LoadLevel();
  LayFlatTrack();
  RunSeconds(1);
  // Frozen, so that each step sees exactly the pose and speed set here.
  vehicle().PauseVehicle();
  const StuckCase cases[] = {
      {70, 0, stuckState::free},       {70.01f, 0, stuckState::stuck}, {300, 0, stuckState::free},
      {299.99f, 0, stuckState::stuck}, {180, 5, stuckState::free},     {180, 4.99f, stuckState::stuck},
  };
  for (const StuckCase& c : cases) {
    SCOPED_TRACE("rotation " + std::to_string(c.rotation) + " speed " + std::to_string(c.speed));
    // State and counter carry over from the case before. Without the reset, the stuck state of the
    // 70.01 case would still stand in the 300 case, since being upright does not clear it while
    // nothing has been counted.
    VehicleProbe{vehicle()}.currentState() = stuckState::free;
    VehicleProbe{vehicle()}.stuckCounter() = 0;
    TurnTo(vehicle().transform(), c.rotation);
    body().SetVelocity({c.speed, 0});
    RunFrames(1);
    EXPECT_EQ(vehicle().GetStuckState(), c.expected);
  }
}

// Walks a frozen vehicle through the states by setting its angle and counting steps: free, stuck,
// shouldRestore and back to free.
TEST_F(VehicleRecovery, CountingStartsAfterTheStuckStepAndTheOfferEndsWhenUpright) {
  LoadLevel();
  LayFlatTrack();
  RunSeconds(1);
  vehicle().PauseVehicle();
  // The angle is set once and holds for all the frames, because the paused bodies are not moved by
  // physics.
  auto tilt = [&](float rotation, int frames) {
    TurnTo(vehicle().transform(), rotation);
    RunFrames(frames);
  };

  // The first tilted step only changes the state; counting begins with the next one, so the
  // counter is still exactly zero.
  tilt(180, 1);
  EXPECT_EQ(vehicle().GetStuckState(), stuckState::stuck);
  EXPECT_EQ(VehicleProbe{vehicle()}.stuckCounter(), 0.0f);
  // Upright before anything was counted: nothing to reset.
  tilt(0, 1);
  EXPECT_EQ(vehicle().GetStuckState(), stuckState::stuck);
  // These 180 steps add up to about 3 s, yet the state is still stuck: the offer is made by a
  // later step that finds the count complete.
  tilt(180, 180);
  EXPECT_EQ(vehicle().GetStuckState(), stuckState::stuck);
  EXPECT_GT(VehicleProbe{vehicle()}.stuckCounter(), 2.9f);
  tilt(180, 2);
  EXPECT_EQ(vehicle().GetStuckState(), stuckState::shouldRestore);
  EXPECT_EQ(VehicleProbe{vehicle()}.stuckCounter(), 0.0f);
  tilt(180, 60);
  EXPECT_EQ(vehicle().GetStuckState(), stuckState::shouldRestore) << "offered until tapped or righted";
  // 60 degrees lies outside the range of 70 to 300, so a single step is enough to withdraw the
  // offer.
  tilt(60, 1);
  EXPECT_EQ(vehicle().GetStuckState(), stuckState::free) << "righted on its own: the offer is withdrawn";
}

// Covers the other way to get stuck: the vehicle is not tilted, but holds the gas without getting
// anywhere.
TEST_F(VehicleRecovery, GoingNowhereUnderGasOffersRecoveryUntilTheRoverMovesAgain) {
  LoadLevel();
  // A beam too low to pass under right in front: upright, gas held, and going nowhere.
  LayFlatTrack("Untagged");
  // The last point repeats the first to close the outline, a block from x = 4 to 20 whose
  // underside is at y = 1.1.
  LayTrack({{4, 1.1f}, {20, 1.1f}, {20, 4}, {4, 4}, {4, 1.1f}}, "Untagged");
  RunFrames(1);
  hud().GasDown();
  // Less than the three seconds needed, so no offer can be due yet. The second wait brings the
  // total to 5 s, which leaves time for rolling up to the beam as well.
  RunSeconds(2.5f);
  EXPECT_TRUE(Upright(vehicle()));
  EXPECT_EQ(vehicle().GetStuckState(), stuckState::free) << "not yet";
  RunSeconds(2.5f);
  EXPECT_EQ(vehicle().GetStuckState(), stuckState::shouldRestore) << "offered after three seconds of it";
  // The finger leaves the pedal for the button: the offer stays.
  hud().GasUp();
  RunSeconds(1);
  EXPECT_EQ(vehicle().GetStuckState(), stuckState::shouldRestore);
  hud().BrakesDown();
  RunSeconds(1);
  EXPECT_EQ(vehicle().GetStuckState(), stuckState::free) << "backing away withdraws it";
}

// Tries 36 spawn angles, 0 to 350 in steps of ten. Recovery is called directly after half a
// second, without waiting for an offer, so it has to work from whatever pose the vehicle has
// fallen into.
TEST_F(VehicleRecovery, RecoveryEndsUprightWhateverTheSpawnRotation) {
  for (int spawn = 0; spawn < 360; spawn += 10) {
    SCOPED_TRACE("spawn rotated " + std::to_string(spawn));
    // A fresh level for each angle, so nothing from the previous recovery carries over.
    LoadLevel();
    LayFlatTrack("Untagged");
    TurnTo(GameObject::FindWithTag("Spawn")->transform(), static_cast<float>(spawn));
    RunFrames(30);
    vehicle().RestoreStuckVehicle();
    int frame = 0;
    while (vehicle().GetStuckState() == stuckState::restoring && frame < 600) {
      RunFrames(1);
      ++frame;
    }
    ASSERT_EQ(vehicle().GetStuckState(), stuckState::free) << "still restoring after " << frame << " frames";
    EXPECT_FALSE(vehicle().IsPaused());
    // DeltaAngle measures the short way round, so a rotation of 359.8 counts as 0.2 off upright
    // and not as 359.8.
    EXPECT_LT(std::abs(DeltaAngle(0, vehicle().GetRotation())), 0.5f);
    for (Rigidbody2D* b : bodies()) EXPECT_FALSE(b->isKinematic());
    RunSeconds(2);
    EXPECT_TRUE(Upright(vehicle())) << "landed on its wheels";
    EXPECT_EQ(vehicle().GetStuckState(), stuckState::free);
  }
}

TEST_F(VehicleRecovery, PauseFreezesTheBodiesAndResumeRestoresTheFirstSavedVelocities) {
  LoadLevel();
  LayFlatTrack();
  RunFrames(1);
  hud().GasDown();
  RunSeconds(2);
  std::vector<Vec2> velocities;
  std::vector<float> spins;
  // Saved by position in the list; the comparison after Resume relies on bodies() giving the same
  // order again.
  for (Rigidbody2D* b : bodies()) {
    velocities.push_back(b->velocity());
    spins.push_back(b->angularVelocity());
  }
  // The vehicle must really be moving, or restoring zero velocities would pass unnoticed.
  ASSERT_GT(velocities[0].x, 5.0f);

  manager().Pause();
  EXPECT_TRUE(vehicle().IsPaused());
  for (Rigidbody2D* b : bodies()) EXPECT_TRUE(b->isKinematic());
  const Vec2 frozenAt = body().position();
  const float clock = manager().totalTime;
  RunSeconds(1);
  EXPECT_EQ(body().position(), frozenAt);
  EXPECT_EQ(manager().totalTime, clock);
  // A second pause finds the bodies still and must not overwrite what the first one saved.
  vehicle().PauseVehicle();

  manager().Resume();
  EXPECT_FALSE(vehicle().IsPaused());
  const std::vector<Rigidbody2D*> all = bodies();
  // Compared before another frame runs, since one step of gravity and motor would already change
  // the values and exact equality would fail.
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE("body " + std::to_string(i));
    EXPECT_FALSE(all[i]->isKinematic());
    EXPECT_EQ(all[i]->velocity(), velocities[i]);
    EXPECT_EQ(all[i]->angularVelocity(), spins[i]);
  }
  RunFrames(10);
  // The gas has been held since before the pause, so the vehicle drives on without a new press.
  EXPECT_GT(body().position().x, frozenAt.x);
  EXPECT_GT(manager().totalTime, clock);
}

TEST_F(VehicleRecovery, ElevatorApproachCreepsToThePointHoldsAndLetsGo) {
  LoadLevel();
  LayFlatTrack();
  RunFrames(1);
  hud().GasDown();
  RunFrames(1);
  hud().GasUp();
  RunSeconds(2);
  const float start = body().position().x;

  // A point behind comes first, for one frame, to see the motor reverse; the next call replaces it
  // with a point ahead.
  manager().CaptureVehicleInElevator({start - 6, 3, 0});
  RunFrames(1);
  EXPECT_EQ(FrontMotorSpeed(vehicle()), 0.1f * vehicle().maxRPM);  // backward, slowly
  manager().CaptureVehicleInElevator({start + 6, 3, 0});
  int frames = 0;
  while (!vehicle().GetElevatorCaptureState() && frames < 600) {
    RunFrames(1);
    ++frames;
    // Checked on the first frame only, while the point is still far off; the motor stops once the
    // vehicle is captured.
    if (frames == 1) {
      EXPECT_EQ(FrontMotorSpeed(vehicle()), -0.1f * vehicle().maxRPM);
    }
  }
  ASSERT_TRUE(vehicle().GetElevatorCaptureState());
  EXPECT_FALSE(vehicle().GetEnteringElevatorState());
  EXPECT_NEAR(body().position().x, start + 6, 0.5f);
  EXPECT_EQ(FrontMotorSpeed(vehicle()), 0.0f);

  // Held: the controls are not read.
  hud().GasDown();
  RunSeconds(1);
  EXPECT_EQ(FrontMotorSpeed(vehicle()), 0.0f);
  EXPECT_LT(std::abs(body().velocity().x), 0.5f);

  // The gas pressed during the hold is still down, so the first frame after the release goes
  // straight to full forward speed.
  manager().ReleaseVehicleFromElevator();
  EXPECT_FALSE(vehicle().GetElevatorCaptureState());
  EXPECT_EQ(VehicleProbe{vehicle()}.targetElevatorPoint(), Vec3(0, 0, 0));
  RunFrames(1);
  EXPECT_EQ(FrontMotorSpeed(vehicle()), -vehicle().maxRPM);
}

struct ElevatorCase {
  float target;  // x of the elevator point; the vehicle stands at x = 10
  bool captured;
  float motorSpeed;  // × maxRPM
};

// Here dx is the vehicle's x minus the target's. Capture takes in -0.5 but not 0.5: from x = 10, a
// target of 10.5 holds the vehicle, while one of 9.5 makes it back up at a tenth of maxRPM.
TEST_F(VehicleRecovery, ElevatorCaptureWithinHalfAUnitBehindOrAhead) {
  LoadLevel();
  LayFlatTrack();
  RunFrames(1);
  vehicle().startMission();
  // Frozen, so that the position set for each case is the one the step sees.
  vehicle().PauseVehicle();
  const ElevatorCase cases[] = {
      {10.5f, true, 0},        // dx = −0.5
      {9.51f, true, 0},        // dx = 0.49
      {9.5f, false, 0.1f},     // dx = 0.5: backs up
      {10.51f, false, -0.1f},  // dx = −0.51: creeps forward
  };
  for (const ElevatorCase& c : cases) {
    SCOPED_TRACE("target " + std::to_string(c.target));
    // Clears the capture left by the case before, so each one starts uncaptured.
    vehicle().ReleaseFromElevator();
    vehicle().transform().SetPosition({10, 1, 0});
    vehicle().EnterElevator({c.target, 0, 0});
    RunFrames(1);
    EXPECT_EQ(vehicle().GetElevatorCaptureState(), c.captured);
    EXPECT_EQ(vehicle().GetEnteringElevatorState(), !c.captured);
    EXPECT_EQ(FrontMotorSpeed(vehicle()), c.motorSpeed * vehicle().maxRPM);
  }
}

using VehicleEnd = VehicleTest;

// The end comes in two stages: entering the station sets reachedEnd and stops the clock, and
// leaving it switches the vehicle off and hands the results to SharedData. The gas stays down
// throughout, to show that it is ignored.
TEST_F(VehicleEnd, TheEndStationStopsTheClockOnEntryAndEndsTheLevelOnExit) {
  LoadLevel("tests/end_station");
  RunFrames(1);
  hud().GasDown();
  int frames = 0;
  while (!VehicleProbe{vehicle()}.reachedEnd() && frames < 600) {
    RunFrames(1);
    ++frames;
  }
  ASSERT_TRUE(VehicleProbe{vehicle()}.reachedEnd());
  EXPECT_TRUE(hero().missionEnded);
  EXPECT_FALSE(manager().isTakingTime);
  const float clock = manager().totalTime;

  // Rolling through on its own at a tenth of the motor speed, whatever the controls say.
  RunSeconds(3);
  // Still inside the station; were the vehicle already switched off, the speed checks below would
  // mean nothing.
  ASSERT_TRUE(vehicle().enabled());
  EXPECT_EQ(FrontMotorSpeed(vehicle()), -0.1f * vehicle().maxRPM);
  EXPECT_NEAR(body().velocity().x, 0.1f * vehicle().maxRPM * kDegrees * kWheelRadius, 0.2f);

  frames = 0;
  while (vehicle().enabled() && frames < 600) {
    RunFrames(1);
    ++frames;
  }
  ASSERT_FALSE(vehicle().enabled());
  EXPECT_GT(body().position().x, 55.0f);  // past the trigger
  EXPECT_EQ(FrontMotorSpeed(vehicle()), 0.0f);
  auto& shared = *GameObject::FindWithTag("SharedData")->GetComponent<SharedData>();
  EXPECT_EQ(shared.GetString("endReason"), "gameOver");
  EXPECT_EQ(shared.GetString("level"), "tests/end_station");
  // Equal to the time taken on entry, so the seconds spent rolling through are not counted.
  EXPECT_EQ(shared.GetFloat("time"), clock);
  EXPECT_EQ(shared.GetInt("cookies"), 0);

  // The LevelEnd scene must be missing after 55 frames and present after 65, which puts its delay
  // at about one second.
  RunFrames(55);
  EXPECT_EQ(runtime->FindScene("LevelEnd"), nullptr);
  RunFrames(10);
  EXPECT_NE(runtime->FindScene("LevelEnd"), nullptr);
  EXPECT_FALSE(hud().gameObject().activeSelf());
}

// The level is lost at full drive with the gas held. The motor must read zero right after the
// call, before a frame runs, and stay there while the vehicle comes to rest.
TEST_F(VehicleEnd, GameLostSwitchesTheVehicleOffWithTheBrakesOn) {
  LoadLevel();
  LayFlatTrack();
  RunFrames(1);
  hud().GasDown();
  RunSeconds(2);

  manager().GameLost("heroDropped");
  EXPECT_FALSE(vehicle().enabled());
  EXPECT_EQ(FrontMotorSpeed(vehicle()), 0.0f);
  RunSeconds(4);
  EXPECT_EQ(FrontMotorSpeed(vehicle()), 0.0f);
  EXPECT_LT(std::abs(body().velocity().x), 0.1f);
}

TEST_F(VehicleEnd, TheHeroOnTheGroundLosesTheLevel) {
  LoadLevel();
  LayFlatTrack();
  // Upside down over the ground: the hero lands on the "Terrain" first.
  TurnTo(GameObject::FindWithTag("Spawn")->transform(), 180);
  RunSeconds(2);
  EXPECT_TRUE(manager().heroDropped);
  EXPECT_FALSE(vehicle().enabled());
  RunSeconds(1);
  auto& shared = *GameObject::FindWithTag("SharedData")->GetComponent<SharedData>();
  EXPECT_EQ(shared.GetString("endReason"), "heroDropped");
}

/// Records the end-of-level messages its object receives.
class EndMessageProbe : public Component {
 public:
  // Kept in order of arrival, so comparing the lists checks the order and the number of messages
  // too.
  std::vector<std::string> received;
  void ReachedEnd() { received.push_back("ReachedEnd"); }
  void ReachedEndStop() { received.push_back("ReachedEndStop"); }
};

struct EndZoneCase {
  const char* controller;
  const char* tag;
  std::vector<std::string> expected;
};

// Four boxes each slide through a zone of their own; only the two tagged "Player" may receive a
// message on entry and another on exit.
TEST_F(VehicleEnd, EndZonesMessageOnlyTheObjectTaggedPlayerOnEntryAndExit) {
  // The probe's methods are registered under the names of the messages, so that they can be found
  // by name.
  TypeRegistry::Current()
      .Register<EndMessageProbe>("EndMessageProbe")
      .Method("ReachedEnd", &EndMessageProbe::ReachedEnd)
      .Method("ReachedEndStop", &EndMessageProbe::ReachedEndStop);
  const std::vector<std::string> both = {"ReachedEnd", "ReachedEndStop"};
  const EndZoneCase cases[] = {
      {"EndStationCotnroller", "Player", both},
      {"EndStationCotnroller", "Untagged", {}},
      {"LevelEndRocketController", "Player", both},
      {"LevelEndRocketController", "Untagged", {}},
  };
  LoadLevel();
  float lane = 0;
  std::vector<EndMessageProbe*> probes;
  for (const EndZoneCase& c : cases) {
    GameObject& zone = GameObject::Create("Zone");
    zone.transform().SetPosition({5, lane, 0});
    zone.AddComponent<BoxCollider2D>().isTrigger = true;
    zone.AddComponent(*TypeRegistry::Current().Find(c.controller));
    // A box sliding through the zone on its own lane.
    GameObject& mover = GameObject::Create("Mover");
    mover.tag = c.tag;
    mover.transform().SetPosition({0, lane, 0});
    auto& moverBody = mover.AddComponent<Rigidbody2D>();
    // Without gravity the box keeps to its lane instead of falling past the zone.
    moverBody.gravityScale = 0;
    mover.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
    probes.push_back(&mover.AddComponent<EndMessageProbe>());
    // The zone is centred at x = 5, so at 5 units a second the box is at its middle after 1 s and
    // at x = 15 after 3 s, well out again. Lanes lie 10 apart, which keeps each box clear of the
    // other zones.
    moverBody.SetVelocity({5, 0});
    lane += 10;
  }
  RunSeconds(3);
  for (std::size_t i = 0; i < probes.size(); ++i) {
    SCOPED_TRACE(std::string(cases[i].controller) + " / " + cases[i].tag);
    EXPECT_EQ(probes[i]->received, cases[i].expected);
  }
}

}  // namespace
}  // namespace cr::testing
