/*
 * Picks the target floor from the reported floor pair and hands over to unmounting once arrival
 * has been reported.
 */
#include "game/mechanisms/city_elevator/city_elevator_travel_state.h"

#include "game/mechanisms/city_elevator/city_elevator_vehicle_unmount_state.h"

namespace cr {

void CityElevatorTravelState::ElevatorFloorState(int aCurrentFloorIndex, int aPreviousFloorIndex) {
  if (arrivedAtTargetFloor) nextFloorIndex = -1;
  // A pair other than (0, 0) is recorded once; (0, 0) is simply recorded again.
  if (currentFloorIndex != 0 || previousFloorIndex != 0) return;
  currentFloorIndex = aCurrentFloorIndex;
  previousFloorIndex = aPreviousFloorIndex;
  // The pair (0, 0) leads to floor 1, (1, 0) on to 2 and (1, 2) on to 0. A pair such as (1, 1)
  // gives no direction and leaves the target as it was.
  if (aCurrentFloorIndex == 0 || aCurrentFloorIndex == 2) {
    nextFloorIndex = 1;
  } else if (aPreviousFloorIndex == 2) {
    nextFloorIndex = 0;
  } else if (aPreviousFloorIndex == 0) {
    nextFloorIndex = 2;
  }
}

std::unique_ptr<CityElevatorState> CityElevatorTravelState::NextState() {
  if (arrivedAtTargetFloor) return std::make_unique<CityElevatorVehicleUnmountState>();
  return nullptr;
}

}  // namespace cr
