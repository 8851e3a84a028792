#pragma once
#include "game/mechanisms/city_elevator/city_elevator_state.h"

namespace cr {

/// Doors open. A vehicle inside the zone at capture speed or slower is captured; once the vehicle
/// has left, the doors stay open for `closeDelay` seconds (restarted by its return).
class CityElevatorDoorsOpenState : public CityElevatorState {
 public:
  void VehicleEnteredElevatorZone() override;
  void VehicleExitedElevatorZone() override { vehicleInRange = false; }
  void VehicleVelocityUpdate(Vec2 velocity) override;
  /// Counts the close delay down by one frame while the vehicle is away.
  std::unique_ptr<CityElevatorState> NextState() override;
  std::string_view GetDoorsLayer() const override { return kDefaultLayer; }
  Vec3 GetLeftDoorPosition() const override { return LeftDoor(true); }
  Vec3 GetRightDoorPosition() const override { return RightDoor(true); }

 private:
  static constexpr float kCloseDelay = 3;

  bool vehicleInRange = true;
  float closeDelay = kCloseDelay;
  float captureSpeed = 5;
  // Above the capture speed, so nothing is captured before the first speed report.
  float vehicleVelocity = 6;
};

}  // namespace cr
