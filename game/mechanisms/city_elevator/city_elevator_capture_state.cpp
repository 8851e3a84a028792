/*
 * Waits for two things in order, the capture and then the doors, and falls back to idle if the
 * vehicle leaves.
 */
#include "game/mechanisms/city_elevator/city_elevator_capture_state.h"

#include "game/mechanisms/city_elevator/city_elevator_idle_state.h"
#include "game/mechanisms/city_elevator/city_elevator_vehicle_mount_state.h"

namespace cr {

void CityElevatorCaptureState::DoorsReachedTargetPosition() {
  if (vehicleCaptured) doorsAtTarget = true;
}

std::unique_ptr<CityElevatorState> CityElevatorCaptureState::NextState() {
  // Tested first, so leaving wins even when the capture and the doors are complete.
  if (!vehicleWithinZone) return std::make_unique<CityElevatorIdleState>();
  if (vehicleCaptured && doorsAtTarget) return std::make_unique<CityElevatorVehicleMountState>();
  return nullptr;
}

}  // namespace cr
