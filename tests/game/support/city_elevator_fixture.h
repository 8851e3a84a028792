#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vehicle_fixture.h"

namespace cr {
class CityElevatorController;
}  // namespace cr

namespace cr::testing {

/// The level "tests/elevator/ride": the real vehicle spawned at x = 0 on flat ground, an elevator
/// ("Mechanisms/CityElevator") at x = 12 with its floors 15 units apart and a deck to the right of
/// floors 1 and 2. Every frame run through it records the elevator's states and arrivals.
class CityElevatorTest : public VehicleTest {
 protected:
  CityElevatorController& elevator() const;
  Transform& cabin() const;
  /// The class name of the state in charge, without the "CityElevator" prefix ("Idle", ...).
  std::string StateName() const;
  /// One frame; records state changes and floor arrivals and checks what must hold in each state.
  void Step();
  /// Steps until `done` holds; false after `maxFrames`.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200);
  /// Whether the vehicle body's box touches the elevator's detection zone.
  bool VehicleInZone() const;

  /// Every state in the order they took charge, starting with the first one seen.
  std::vector<std::string> states;
  /// The floor reached at the end of each ride.
  std::vector<int> arrivals;

 private:
  Vec3 carriedOffset_{0, 0, 0};
  float lastLeftDoorX_ = 0;
};

}  // namespace cr::testing
