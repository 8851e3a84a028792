#pragma once

namespace cr {

/// How a movement spreads over its duration.
enum class EaseType { Linear, EaseIn, EaseOut, EaseInOut };

/// The eased fraction of a movement at `t` (clamped to 0..1); 0 at the start, 1 at the end.
/// EaseIn starts slowly, EaseOut arrives slowly, EaseInOut does both (cubic curves).
float Ease(EaseType type, float t);

}  // namespace cr
