#pragma once
#include "game/mechanisms/city_elevator/city_elevator_state.h"

namespace cr {

/// The doors open; from the frame they are open the vehicle is given back to the player (asked
/// every frame). Once it no longer reports captured and has driven out, the elevator goes idle.
class CityElevatorReleaseState : public CityElevatorState {
 public:
  bool ShouldReleaseVehicle() const override { return doorsAtTarget; }
  void VehicleExitedElevatorZone() override { vehicleWithinZone = false; }
  void VehicleCaptureStateUpdate(bool isCaptured) override { vehicleCaptured = isCaptured; }
  void DoorsReachedTargetPosition() override { doorsAtTarget = true; }
  std::unique_ptr<CityElevatorState> NextState() override;
  std::string_view GetDoorsLayer() const override { return vehicleCaptured ? kVehicleLayer : kDefaultLayer; }
  Vec3 GetLeftDoorPosition() const override { return LeftDoor(true); }
  Vec3 GetRightDoorPosition() const override { return RightDoor(true); }

 private:
  bool vehicleWithinZone = true;
  bool vehicleCaptured = true;
  bool doorsAtTarget = false;
};

}  // namespace cr
