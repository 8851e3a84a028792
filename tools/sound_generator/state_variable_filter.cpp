/*
 * Filters one sample per call, carrying two state values from call to call. Tune recomputes the
 * coefficients but leaves that state alone, so retuning mid-signal does not restart the filter.
 */
#include "tools/sound_generator/state_variable_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cr::sound {

StateVariableFilter::StateVariableFilter(Mode mode, float cutoff, float resonance, int sampleRate)
    : mode_(mode), sampleRate_(sampleRate) {
  Tune(cutoff, resonance);
}

void StateVariableFilter::Tune(float cutoff, float resonance) {
  // Keep the cutoff under Nyquist, where the prewarped gain would blow up.
  const float limited = std::clamp(cutoff, 10.0f, 0.49f * static_cast<float>(sampleRate_));
  g_ = std::tan(std::numbers::pi_v<float> * limited / static_cast<float>(sampleRate_));
  // Damping is the inverse of Q: 0.5 gives 2, and the floor of 0.1 limits it to 10.
  k_ = 1.0f / std::max(resonance, 0.1f);
  a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

float StateVariableFilter::operator()(float input) {
  const float v3 = input - state2_;
  const float band = a1_ * state1_ + a2_ * v3;
  const float low = state2_ + a2_ * state1_ + a3_ * v3;
  // Both outputs need the old states, so the updates come after them.
  state1_ = 2.0f * band - state1_;
  state2_ = 2.0f * low - state2_;
  switch (mode_) {
    case Mode::LowPass:
      return low;
    case Mode::BandPass:
      return band;
    case Mode::HighPass:
      break;
  }
  return input - k_ * band - low;
}

}  // namespace cr::sound
