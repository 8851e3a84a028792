#pragma once
#include <vector>

#include "engine/input/input_source.h"

namespace cr {

/// Passes another source's frames on and keeps a copy of each: what a replay needs to play the
/// run back through ScriptedInput::Queue.
class InputRecorder : public InputSource {
 public:
  explicit InputRecorder(InputSource& source) : source_(source) {}

  InputFrame NextFrame() override;
  /// Every frame passed on so far, oldest first.
  const std::vector<InputFrame>& frames() const { return frames_; }

 private:
  InputSource& source_;
  std::vector<InputFrame> frames_;
};

}  // namespace cr
