/*
 * Synthesises drum hits sample by sample and mixes them into a layer. The kick is a sine that
 * drops in pitch under a noise click; the other drums share one routine shaped by a DrumHit. Each
 * hit builds its own noise and filter, so no state carries over between hits.
 */
#include "tools/sound_generator/drums.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/sound_generator/noise.h"

namespace cr::sound {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float Seconds(const Signal& out, long long samples) {
  return static_cast<float>(samples) / static_cast<float>(out.sampleRate());
}

}  // namespace

void AddKick(Signal& out, long long start, float gain) {
  const int rate = out.sampleRate();
  float phase = 0.0f;
  Noise click(static_cast<std::uint32_t>(start) + 1);
  StateVariableFilter soften(StateVariableFilter::Mode::LowPass, 3000.0f, 0.7f, rate);
  for (long long i = 0; i < static_cast<long long>(0.45f * static_cast<float>(rate)); ++i) {
    const float t = Seconds(out, i);
    // Falls from 158 Hz towards 48 Hz. Summing small steps keeps the phase continuous while the
    // pitch moves.
    phase += kTwoPi * (48.0f + 110.0f * std::exp(-t / 0.03f)) / static_cast<float>(rate);
    const float body = std::exp(-t / 0.14f) * std::sin(phase) * std::min(1.0f, t / 0.0015f);
    out.AddWrapped(start + i, gain * (body + 0.25f * std::exp(-t / 0.003f) * soften(click())));
  }
}

void AddHit(Signal& out, const DrumHit& hit, long long start, float gain) {
  Noise noise(static_cast<std::uint32_t>(start) * 2654435761u + 7);
  StateVariableFilter band(hit.mode, hit.cutoff, hit.resonance, out.sampleRate());
  // Seven time constants take the decay to about 0.1%, so the cut is not heard; a snare runs 0.56
  // s.
  const auto length = static_cast<long long>(hit.decay * 7.0f * static_cast<float>(out.sampleRate()));
  for (long long i = 0; i < length; ++i) {
    const float t = Seconds(out, i);
    const float onset = hit.attack > 0.0f ? std::min(1.0f, t / hit.attack) : std::min(1.0f, t / 0.0005f);
    float sample = onset * std::exp(-t / hit.decay) * band(noise());
    // Drums without a tone have a toneDecay of 0, so this test also avoids dividing by it.
    if (hit.tone > 0.0f) sample += 0.5f * onset * std::exp(-t / hit.toneDecay) * std::sin(kTwoPi * hit.tone * t);
    out.AddWrapped(start + i, gain * sample);
  }
}

}  // namespace cr::sound
