#pragma once
#include "engine/math/types.h"

namespace cr {

/// Where a touch is in its life: Began on its first frame, then Moved or Stationary each frame,
/// and Ended (lifted) or Canceled (taken away by the system, e.g. focus loss) on its last.
enum class TouchPhase : int { Began = 0, Moved, Stationary, Ended, Canceled };

/// One finger on the screen (or the mouse's left button, see InputFrameBuilder) in one frame.
struct Touch {
  /// Stays the same for the whole touch: the lowest number free when it began (the mouse: −1).
  int fingerId = 0;
  /// Pixels, x to the right and y up from the bottom-left corner (as Camera's screen points).
  Vec2 position{0, 0};
  /// Movement since the previous frame, pixels; zero in the Began frame.
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;

  static constexpr int kMouseFingerId = -1;

  friend bool operator==(const Touch&, const Touch&) = default;
};

}  // namespace cr
