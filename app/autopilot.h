#pragma once
#include "engine/input/input_source.h"

namespace cr {

/// Drives the level's vehicle with the keyboard controls a player would use: gas on the ground
/// (easing off when the nose rears up) and tilting against the nose's angle in the air. It makes
/// the driver runs that the replay tests play back (`--autopilot --record FILE`).
class Autopilot : public InputSource {
 public:
  InputFrame NextFrame() override;
  /// In a window, closing it (or a SIGTERM) still ends the run: quit requests are taken from
  /// `devices`, the rest of their input ignored.
  void TakeQuitFrom(InputSource& devices) { devices_ = &devices; }

 private:
  InputFrame previous_;
  InputSource* devices_ = nullptr;
};

}  // namespace cr
