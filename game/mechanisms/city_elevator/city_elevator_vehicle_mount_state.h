#pragma once
#include "game/mechanisms/city_elevator/city_elevator_state.h"

namespace cr {

/// One frame behind closed doors: the vehicle is frozen and fixed to the cabin.
class CityElevatorVehicleMountState : public CityElevatorState {
 public:
  bool ShouldMountVehicle() const override { return true; }
  std::unique_ptr<CityElevatorState> NextState() override;
  std::string_view GetDoorsLayer() const override { return kVehicleLayer; }
  Vec3 GetLeftDoorPosition() const override { return LeftDoor(false); }
  Vec3 GetRightDoorPosition() const override { return RightDoor(false); }
};

}  // namespace cr
