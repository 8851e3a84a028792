#pragma once
#include <cmath>
#include <numbers>

#include "tools/sound_generator/signal.h"

namespace cr::sound {

/// Small pieces the effect generators share.
inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

/// Seconds of `samples` at the signal's rate.
inline float SecondsOf(const Signal& signal, long long samples) {
  return static_cast<float>(samples) / static_cast<float>(signal.sampleRate());
}

/// A one-shot of `seconds` at `rate`.
inline Signal OneShot(double seconds, int rate) {
  return Signal(rate, static_cast<std::size_t>(seconds * static_cast<double>(rate)));
}

/// A short raised-cosine fade at the end, so a one-shot stops on silence.
inline void FadeTail(Signal& signal, float seconds) {
  const auto length = static_cast<long long>(seconds * static_cast<float>(signal.sampleRate()));
  const auto size = static_cast<long long>(signal.size());
  for (long long i = 0; i < length && i < size; ++i)
    signal[static_cast<std::size_t>(size - 1 - i)] *=
        0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(length)));
}

/// Ends a one-shot: fades its last `fadeSeconds` and sets its peak to `peakDecibels` (negative).
inline Signal Finished(Signal signal, float fadeSeconds, float peakDecibels) {
  FadeTail(signal, fadeSeconds);
  signal.NormalisePeak(peakDecibels);
  return signal;
}

}  // namespace cr::sound
