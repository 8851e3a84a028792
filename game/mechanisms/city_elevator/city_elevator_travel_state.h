#pragma once
#include "game/mechanisms/city_elevator/city_elevator_state.h"

namespace cr {

/// The cabin carries the vehicle to the next floor: from an end floor to the middle one, from the
/// middle one on in the direction it was going (0, 1, 2, 1, 0, ...).
class CityElevatorTravelState : public CityElevatorState {
 public:
  void ElevatorFloorState(int currentFloorIndex, int previousFloorIndex) override;
  int ElevatorTargetFloorIndex() const override { return nextFloorIndex; }
  void ElevatorReachedTargetPosition() override { arrivedAtTargetFloor = true; }
  std::unique_ptr<CityElevatorState> NextState() override;
  std::string_view GetDoorsLayer() const override { return kVehicleLayer; }
  Vec3 GetLeftDoorPosition() const override { return LeftDoor(false); }
  Vec3 GetRightDoorPosition() const override { return RightDoor(false); }

 private:
  bool arrivedAtTargetFloor = false;
  int currentFloorIndex = 0;
  int previousFloorIndex = 0;
  int nextFloorIndex = -1;
};

}  // namespace cr
