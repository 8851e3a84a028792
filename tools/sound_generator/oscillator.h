#pragma once
#include <cmath>

namespace cr::sound {

/// A phase running through 0..1 once per cycle, with band-limited saw and square waves (the
/// polynomial step correction rounds off each jump, so high notes do not alias into a hiss).
class Oscillator {
 public:
  explicit Oscillator(int sampleRate, float startPhase = 0.0f) : sampleRate_(sampleRate), phase_(startPhase) {}

  /// Moves on by one sample at `frequency` Hz.
  void Advance(float frequency) {
    step_ = frequency / static_cast<float>(sampleRate_);
    phase_ += step_;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
  }
  float phase() const { return phase_; }
  float Sine() const { return std::sin(6.28318530718f * phase_); }
  float Saw() const { return 2.0f * phase_ - 1.0f - Blep(phase_); }
  float Square() const {
    const float half = phase_ + 0.5f >= 1.0f ? phase_ - 0.5f : phase_ + 0.5f;
    return (phase_ < 0.5f ? 1.0f : -1.0f) + Blep(phase_) - Blep(half);
  }

 private:
  float Blep(float t) const {
    if (t < step_) {
      t /= step_;
      return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - step_) {
      t = (t - 1.0f) / step_;
      return t * t + t + t + 1.0f;
    }
    return 0.0f;
  }

  int sampleRate_;
  float phase_;
  float step_ = 0.0f;
};

}  // namespace cr::sound
