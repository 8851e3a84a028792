/*
 * Chooses between capturing the vehicle, waiting and closing, using the latest zone and speed
 * reports.
 */
#include "game/mechanisms/city_elevator/city_elevator_doors_open_state.h"

#include <cmath>

#include "engine/core/time.h"
#include "game/mechanisms/city_elevator/city_elevator_capture_state.h"
#include "game/mechanisms/city_elevator/city_elevator_idle_state.h"

namespace cr {
void CityElevatorDoorsOpenState::VehicleEnteredElevatorZone() {
  vehicleInRange = true;
  closeDelay = kCloseDelay;
}

// Only horizontal speed counts, in either direction: -4 is stored as 4 and is slow enough for the
// limit of 5.
void CityElevatorDoorsOpenState::VehicleVelocityUpdate(Vec2 velocity) { vehicleVelocity = std::abs(velocity.x); }

std::unique_ptr<CityElevatorState> CityElevatorDoorsOpenState::NextState() {
  if (vehicleInRange) {
    if (vehicleVelocity <= captureSpeed) return std::make_unique<CityElevatorCaptureState>();
    return nullptr;
  }
  if (closeDelay > 0) {
    // The countdown advances with each call, so NextState must be called exactly once per frame.
    closeDelay -= Time::deltaTime();
    return nullptr;
  }
  return std::make_unique<CityElevatorIdleState>();
}

}  // namespace cr
