/*
 * Keeps both doors closed on the default layer and remembers in a single flag whether the vehicle
 * is in the zone. Leaving clears the flag, so an entry followed by an exit leaves no trace.
 */
#pragma once
#include "game/mechanisms/city_elevator/city_elevator_state.h"

namespace cr {

/// Doors closed, waiting for the vehicle to enter the zone.
class CityElevatorIdleState : public CityElevatorState {
 public:
  void VehicleEnteredElevatorZone() override { vehicleEntered = true; }
  void VehicleExitedElevatorZone() override { vehicleEntered = false; }
  std::unique_ptr<CityElevatorState> NextState() override;
  std::string_view GetDoorsLayer() const override { return kDefaultLayer; }
  Vec3 GetLeftDoorPosition() const override { return LeftDoor(false); }
  Vec3 GetRightDoorPosition() const override { return RightDoor(false); }

 private:
  bool vehicleEntered = false;
};

}  // namespace cr
