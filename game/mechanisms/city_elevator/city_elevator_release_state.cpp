/*
 * Hands over to a fresh idle state once the doors are open, the vehicle is no longer captured and
 * it has left the zone, whatever the order of these reports.
 */
#include "game/mechanisms/city_elevator/city_elevator_release_state.h"

#include "game/mechanisms/city_elevator/city_elevator_idle_state.h"

namespace cr {

std::unique_ptr<CityElevatorState> CityElevatorReleaseState::NextState() {
  if (doorsAtTarget && !vehicleCaptured && !vehicleWithinZone) return std::make_unique<CityElevatorIdleState>();
  return nullptr;
}

}  // namespace cr
