#pragma once
#include <memory>
#include <string_view>

#include "engine/math/types.h"

namespace cr {

/// One phase of a city elevator ride. Every frame the controller reports events to the state and
/// asks it where the doors belong, where the cabin goes, what to do with the vehicle and which
/// state comes next; a state only keeps a few flags and answers, it never acts on the world.
/// What a state does not override does nothing and answers no (no target floor: −1).
class CityElevatorState {
 public:
  virtual ~CityElevatorState() = default;

  virtual void StateUpdate() {}
  virtual bool ShouldMountVehicle() const { return false; }
  virtual bool ShouldUnMountVehicle() const { return false; }
  virtual bool ShouldCaptureVehicle() const { return false; }
  virtual bool ShouldReleaseVehicle() const { return false; }
  virtual void VehicleEnteredElevatorZone() {}
  virtual void VehicleExitedElevatorZone() {}
  virtual void DoorsReachedTargetPosition() {}
  virtual void ElevatorFloorState(int /*currentFloorIndex*/, int /*previousFloorIndex*/) {}
  /// −1: no floor to go to.
  virtual int ElevatorTargetFloorIndex() const { return -1; }
  virtual void ElevatorReachedTargetPosition() {}
  /// World units per second.
  virtual void VehicleVelocityUpdate(Vec2 /*velocity*/) {}
  virtual void VehicleCaptureStateUpdate(bool /*isCaptured*/) {}
  /// A fresh object of the state that replaces this one, or null to stay.
  virtual std::unique_ptr<CityElevatorState> NextState() = 0;
  /// The sorting layer the doors are drawn on: "Vehicle" (in front of the vehicle) while it is
  /// held, "Default" otherwise.
  virtual std::string_view GetDoorsLayer() const = 0;
  /// The doors' target local positions.
  virtual Vec3 GetLeftDoorPosition() const = 0;
  virtual Vec3 GetRightDoorPosition() const = 0;

  static constexpr std::string_view kDefaultLayer = "Default";
  static constexpr std::string_view kVehicleLayer = "Vehicle";
  static constexpr Vec3 kLeftDoorClosed{-2.29f, 0, 0};
  static constexpr Vec3 kLeftDoorOpen{-6.8f, 0, 0};
  static constexpr Vec3 kRightDoorClosed{1.96f, 0, 0};
  static constexpr Vec3 kRightDoorOpen{6.2f, 0, 0};

 protected:
  static Vec3 LeftDoor(bool open) { return open ? kLeftDoorOpen : kLeftDoorClosed; }
  static Vec3 RightDoor(bool open) { return open ? kRightDoorOpen : kRightDoorClosed; }
};

}  // namespace cr
