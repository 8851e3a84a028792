#include "tools/sound_generator/stereo_signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cr::sound {

void StereoSignal::Mix(const Signal& layer, float gain, float pan) {
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  // Scaled so that a centred layer comes out at its own level in each channel.
  left.Mix(layer, gain * std::cos(angle) * std::numbers::sqrt2_v<float>);
  right.Mix(layer, gain * std::sin(angle) * std::numbers::sqrt2_v<float>);
}

void StereoSignal::Scale(float gain) {
  left.Scale(gain);
  right.Scale(gain);
}

float StereoSignal::Peak() const { return std::max(left.Peak(), right.Peak()); }

float StereoSignal::Rms() const {
  const float l = left.Rms();
  const float r = right.Rms();
  return std::sqrt(0.5f * (l * l + r * r));
}

}  // namespace cr::sound
