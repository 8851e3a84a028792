/*
 * Stays idle by returning null until vehicleEntered is set, then hands over to the doors-open
 * state.
 */
#include "game/mechanisms/city_elevator/city_elevator_idle_state.h"

#include "game/mechanisms/city_elevator/city_elevator_doors_open_state.h"

namespace cr {

std::unique_ptr<CityElevatorState> CityElevatorIdleState::NextState() {
  if (vehicleEntered) return std::make_unique<CityElevatorDoorsOpenState>();
  return nullptr;
}

}  // namespace cr
