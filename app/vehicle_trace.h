#pragma once
#include <set>
#include <string>

namespace cr {

/// Prints where the level's vehicle is once a second (`--trace`): time, position, speed, angle and
/// whether it is on the ground, and each cookie as it is taken, for tuning a level and its driver run.
class VehicleTrace {
 public:
  /// Called after every frame.
  void AfterFrame(long long frame);

 private:
  void ReportCookies(double seconds);

  /// The cookies (their root objects) already reported.
  std::set<std::string> taken_;
};

}  // namespace cr
