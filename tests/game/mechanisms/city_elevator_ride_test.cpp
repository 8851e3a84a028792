// Whole rides with real physics and the real vehicle: capture of a slow vehicle, the floor order,
// freezing and carrying, release, and a fast vehicle that is let through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "city_elevator_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/wheel_joint_2d.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/mechanisms/city_elevator/city_elevator_controller.h"
#include "game/mechanisms/motion_sound.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr::testing {
namespace {

const std::vector<std::string> kRide{"DoorsOpen",      "Capture", "VehicleMount", "Travel",
                                     "VehicleUnmount", "Release", "Idle"};

class CityElevatorRide : public CityElevatorTest {
 protected:
  void SetUp() override {
    LoadLevel("tests/elevator/ride");
    Step();
    ASSERT_EQ(states, std::vector<std::string>{"Idle"});
  }

  /// Waits until the vehicle has been carried and given back (the doors are open, it drives again).
  void RideToTheNextFloor() {
    ASSERT_TRUE(StepUntil([&] { return StateName() == "Release" && !vehicle().GetElevatorCaptureState(); }))
        << "stuck in " << StateName();
    EXPECT_FALSE(vehicle().IsPaused());
    EXPECT_EQ(vehicle().transform().parent(), &manager().hero->transform());
    for (Rigidbody2D* b : bodies()) EXPECT_FALSE(b->isKinematic());
  }

  /// Drives out to the right until the doors close behind, then backs into the cabin again.
  void DriveOutAndBackIn() {
    hud().GasDown();
    ASSERT_TRUE(StepUntil([&] { return StateName() == "Idle"; }, 600));
    hud().GasUp();
    EXPECT_FALSE(VehicleInZone());
    hud().BrakesDown();  // brakes, then reverses below 5 units/s
    ASSERT_TRUE(StepUntil([&] { return StateName() == "Capture"; }, 900));
    hud().BrakesUp();
  }
};

TEST_F(CityElevatorRide, ASlowVehicleRidesFloorsZeroOneTwoOneZero) {
  // A short push, then it coasts in well below the capture speed.
  hud().GasDown();
  ASSERT_TRUE(StepUntil([&] { return body().velocity().x >= 3; }, 120));
  hud().GasUp();

  for (int ride = 0; ride < 4; ++ride) {
    SCOPED_TRACE("ride " + std::to_string(ride + 1));
    RideToTheNextFloor();
    // Parked at the centre of the cabin, on its floor.
    EXPECT_NEAR(body().position().x, 12, 0.8f);
    EXPECT_NEAR(cabin().position().y, 4.5f + 15.0f * static_cast<float>(arrivals.back()), 1e-4f);
    if (ride < 3) DriveOutAndBackIn();
  }
  hud().GasDown();
  ASSERT_TRUE(StepUntil([&] { return StateName() == "Idle"; }, 600));

  std::vector<std::string> expected{"Idle"};
  for (int ride = 0; ride < 4; ++ride) expected.insert(expected.end(), kRide.begin(), kRide.end());
  EXPECT_EQ(states, expected);
  EXPECT_EQ(arrivals, (std::vector<int>{1, 2, 1, 0}));
  EXPECT_EQ(elevator().previousFloorIndex, 1);
  EXPECT_FALSE(manager().heroDropped);
  // Driving again: the controls reach the motors.
  EXPECT_EQ(vehicle().frontWheel->motor.motorSpeed, -vehicle().maxRPM);
}

TEST_F(CityElevatorRide, TheDoorsSlideAudiblyTheCabinHumsAsItTravelsAndTheBellRingsOnArrival) {
  CityElevatorController& lift = elevator();
  AudioSource& hum = *cabin().gameObject().GetComponent<MotionSound>()->sound;
  EXPECT_FALSE(lift.doorSound->isPlaying());
  hud().GasDown();
  ASSERT_TRUE(StepUntil([&] { return body().velocity().x >= 3; }, 120));
  hud().GasUp();
  ASSERT_TRUE(StepUntil([&] { return StateName() == "DoorsOpen"; }));
  Step();
  EXPECT_TRUE(lift.doorSound->isPlaying()) << "the doors set off";
  ASSERT_TRUE(StepUntil([&] { return StateName() == "Travel"; }));
  EXPECT_FALSE(lift.bellSound->isPlaying());
  for (int frame = 0; frame < 30; ++frame) Step();
  EXPECT_TRUE(hum.isPlaying());
  ASSERT_TRUE(StepUntil([&] { return StateName() == "VehicleUnmount"; }));
  EXPECT_TRUE(lift.bellSound->isPlaying());
  for (int frame = 0; frame < 30; ++frame) Step();
  EXPECT_FALSE(hum.isPlaying()) << "standing at its floor";
}

TEST_F(CityElevatorRide, TheCabinCarriesTheVehicleFifteenUnitsInOneHundredFrames) {
  hud().GasDown();
  ASSERT_TRUE(StepUntil([&] { return body().velocity().x >= 3; }, 120));
  hud().GasUp();
  ASSERT_TRUE(StepUntil([&] { return StateName() == "Travel"; }));
  const float start = cabin().localPosition().y;
  for (int frame = 0; frame < 100; ++frame) Step();
  // 0.15 a frame: 15 units in 100 frames (a float remainder may take one frame more to land on).
  EXPECT_NEAR(cabin().localPosition().y - start, 15.0f, 1e-4f);
  if (StateName() == "Travel") Step();
  EXPECT_EQ(StateName(), "VehicleUnmount");
  EXPECT_EQ(cabin().localPosition(), elevator().levelPositions[1]->localPosition());
  // The zone went up with the cabin: the vehicle is still inside it.
  EXPECT_TRUE(VehicleInZone());
}

TEST_F(CityElevatorRide, PausingTheGameDuringTheCaptureDoesNotLoseTheVehicle) {
  hud().GasDown();
  ASSERT_TRUE(StepUntil([&] { return body().velocity().x >= 3; }, 120));
  hud().GasUp();
  ASSERT_TRUE(StepUntil([&] { return StateName() == "Capture"; }));
  // Freezing ends the vehicle's trigger contact; the elevator must not take that for a departure.
  manager().Pause();
  for (int frame = 0; frame < 60; ++frame) Step();
  EXPECT_EQ(StateName(), "Capture");
  manager().Resume();
  RideToTheNextFloor();
  EXPECT_EQ(arrivals, std::vector<int>{1});
}

TEST_F(CityElevatorRide, AFastVehicleIsLetThroughAndTheDoorsCloseAboutThreeSecondsLater) {
  hud().GasDown();
  float slowestInZone = 1e9f;
  int lastInZone = -1;
  int frame = 0;
  for (; body().position().x < 40 && frame < 600; ++frame) {
    Step();
    if (VehicleInZone()) {
      slowestInZone = std::min(slowestInZone, std::abs(body().velocity().x));
      lastInZone = frame;
    }
  }
  ASSERT_GE(lastInZone, 0) << "the vehicle never reached the elevator";
  EXPECT_GT(slowestInZone, 5.0f);
  EXPECT_EQ(StateName(), "DoorsOpen");
  for (; StateName() != "Idle" && frame < 1200; ++frame) Step();
  // 3 s of count-down after the exit (the zone is left a frame or two before the trigger says so).
  EXPECT_NEAR(frame - lastInZone, 181, 3);
  EXPECT_EQ(states, (std::vector<std::string>{"Idle", "DoorsOpen", "Idle"}));
  EXPECT_FALSE(vehicle().GetEnteringElevatorState());
  EXPECT_FALSE(vehicle().GetElevatorCaptureState());
  EXPECT_EQ(elevator().currentFloorIndex, 0);
}

}  // namespace
}  // namespace cr::testing
