#pragma once

namespace cr {

/// Nearest integer, halves going to the even neighbour (banker's rounding: 0.5 → 0, 1.5 → 2,
/// 2.5 → 2, −1.5 → −2). Independent of the floating-point rounding mode. Values beyond the int
/// range saturate to its ends; NaN gives 0.
int RoundHalfToEven(float value);

/// The game's everyday rounding; the same as RoundHalfToEven.
inline int RoundToInt(float value) { return RoundHalfToEven(value); }

}  // namespace cr
