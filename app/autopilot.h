#pragma once
#include <vector>

#include "app/autopilot_plan.h"
#include "engine/input/input_source.h"

namespace cr {

class VehiclePhysics;

/// Drives the level's vehicle with the keyboard controls a player would use: gas on the ground
/// (easing off when the nose rears up) and tilting against the nose's angle in the air, following
/// the level's plan where it has one. It makes the driver runs that the replay tests play back
/// (`--autopilot [--autopilot-plan FILE] --record FILE`).
class Autopilot : public InputSource {
 public:
  void SetPlan(AutopilotPlan plan);
  InputFrame NextFrame() override;
  /// In a window, the devices are still read for the one thing the autopilot does not decide:
  /// closing the window.
  void ListenForQuit(InputSource* devices) { devices_ = devices; }

 private:
  using Pedal = AutopilotPlan::Pedal;
  Pedal Choose(const VehiclePhysics& vehicle);

  AutopilotPlan plan_;
  /// Per rule: frames waited so far, whether its wait (or its once-only stretch) is over, and
  /// whether the vehicle has been on its stretch.
  std::vector<int> waited_;
  std::vector<bool> done_;
  std::vector<bool> entered_;
  InputFrame previous_;
  InputSource* devices_ = nullptr;
};

}  // namespace cr
