#pragma once

namespace cr::sound {

/// Two-pole state-variable filter in trapezoidal form: stays stable while its cutoff moves.
class StateVariableFilter {
 public:
  enum class Mode { LowPass, BandPass, HighPass };

  StateVariableFilter(Mode mode, float cutoff, float resonance, int sampleRate);
  /// Moves the cutoff (Hz) and resonance (Q, 0.5 is gentle, higher rings).
  void Tune(float cutoff, float resonance);
  float operator()(float input);

 private:
  Mode mode_;
  int sampleRate_;
  float g_ = 0, k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
  float state1_ = 0, state2_ = 0;
};

}  // namespace cr::sound
