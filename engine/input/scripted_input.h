#pragma once
#include <deque>
#include <vector>

#include "engine/input/input_frame_builder.h"
#include "engine/input/input_source.h"

namespace cr {

/// Input made up by a test or played back from a recording, for headless runs. Events given
/// through the InputFrameBuilder calls make up the next frame (a frame with no events repeats
/// what is held); queued frames are played first, exactly as they are.
class ScriptedInput : public InputSource, public InputFrameBuilder {
 public:
  /// Plays `frames` one per frame before anything scripted by events.
  void Queue(std::vector<InputFrame> frames);
  /// Frames queued and not yet played.
  int queuedCount() const { return static_cast<int>(queued_.size()); }

  InputFrame NextFrame() override;

 private:
  std::deque<InputFrame> queued_;
};

}  // namespace cr
