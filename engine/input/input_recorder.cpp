/*
 * Stores each frame from the wrapped source before returning a copy of it.
 */
#include "engine/input/input_recorder.h"

namespace cr {

InputFrame InputRecorder::NextFrame() {
  frames_.push_back(source_.NextFrame());
  return frames_.back();
}

}  // namespace cr
