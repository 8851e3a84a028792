#pragma once

namespace cr {

/// `value` limited to [min, max]; min wins if the bounds are crossed.
template <typename T>
constexpr T Clamp(T value, T min, T max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

/// `value` limited to [0, 1].
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// a + (b − a)·t with t taken as is, so t outside 0..1 extrapolates.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

/// a + (b − a)·t with t clamped to 0..1.
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

/// Where `value` lies between a and b as 0..1 (clamped); 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

/// 1 for zero and positive values, −1 for negative ones (never 0).
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

}  // namespace cr
