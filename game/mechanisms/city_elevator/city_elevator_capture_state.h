#pragma once
#include "game/mechanisms/city_elevator/city_elevator_state.h"

namespace cr {

/// The vehicle creeps to the cabin's centre. The doors stay open until it reports captured, then
/// close in front of it; the ride starts once they are shut. A vehicle that leaves first ends it.
class CityElevatorCaptureState : public CityElevatorState {
 public:
  bool ShouldCaptureVehicle() const override { return true; }
  void VehicleExitedElevatorZone() override { vehicleWithinZone = false; }
  void VehicleCaptureStateUpdate(bool isCaptured) override { vehicleCaptured = isCaptured; }
  /// Only the closed doors after the capture count: the open ones before it are no reason to go.
  void DoorsReachedTargetPosition() override;
  std::unique_ptr<CityElevatorState> NextState() override;
  std::string_view GetDoorsLayer() const override { return vehicleCaptured ? kVehicleLayer : kDefaultLayer; }
  Vec3 GetLeftDoorPosition() const override { return LeftDoor(!vehicleCaptured); }
  Vec3 GetRightDoorPosition() const override { return RightDoor(!vehicleCaptured); }

 private:
  bool vehicleWithinZone = true;
  bool vehicleCaptured = false;
  bool doorsAtTarget = false;
};

}  // namespace cr
