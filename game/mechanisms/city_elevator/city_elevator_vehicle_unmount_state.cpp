/*
 * Hands over to the release state the first time it is asked, without waiting for any report.
 */
#include "game/mechanisms/city_elevator/city_elevator_vehicle_unmount_state.h"

#include "game/mechanisms/city_elevator/city_elevator_release_state.h"

namespace cr {

std::unique_ptr<CityElevatorState> CityElevatorVehicleUnmountState::NextState() {
  return std::make_unique<CityElevatorReleaseState>();
}

}  // namespace cr
