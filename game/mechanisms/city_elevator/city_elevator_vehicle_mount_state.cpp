/*
 * Hands over to travelling the first time it is asked, without waiting for any report.
 */
#include "game/mechanisms/city_elevator/city_elevator_vehicle_mount_state.h"

#include "game/mechanisms/city_elevator/city_elevator_travel_state.h"

namespace cr {

std::unique_ptr<CityElevatorState> CityElevatorVehicleMountState::NextState() {
  return std::make_unique<CityElevatorTravelState>();
}

}  // namespace cr
