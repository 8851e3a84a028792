#pragma once

namespace cr {

/// Prints where the level's vehicle is once a second (`--trace`): time, position, speed, angle and
/// whether it is on the ground, for tuning a level and its driver run.
class VehicleTrace {
 public:
  /// Called after every frame.
  void AfterFrame(long long frame);
};

}  // namespace cr
