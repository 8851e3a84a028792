/*
 * Hands out queued frames from the front and calls Finish once none are left. Events given while
 * the queue plays stay in the builder and show up in the first frame after it.
 */
#include "engine/input/scripted_input.h"

#include <iterator>

namespace cr {

void ScriptedInput::Queue(std::vector<InputFrame> frames) {
  queued_.insert(queued_.end(), std::make_move_iterator(frames.begin()), std::make_move_iterator(frames.end()));
}

InputFrame ScriptedInput::NextFrame() {
  if (queued_.empty()) return Finish();
  InputFrame frame = std::move(queued_.front());
  queued_.pop_front();
  return frame;
}

}  // namespace cr
