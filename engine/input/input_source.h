#pragma once
#include "engine/input/input_frame.h"

namespace cr {

/// Where InputModule takes each frame's input from: the devices (SdlInput), a script or a
/// replay (ScriptedInput), or another source being recorded (InputRecorder).
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// The input of the frame that is starting; called once per frame.
  virtual InputFrame NextFrame() = 0;
};

}  // namespace cr
