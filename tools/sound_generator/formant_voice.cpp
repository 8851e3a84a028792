#include "tools/sound_generator/formant_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound_generator/noise.h"
#include "tools/sound_generator/state_variable_filter.h"

namespace cr::sound {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// A small, bright character: formants sit higher than an adult's.
constexpr float kFormantShift = 1.2f;
constexpr int kMaxHarmonics = 48;
// Partials are re-weighted this often; the formants move slowly enough.
constexpr int kBlock = 32;

float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

Vowel Blend(const Vowel& a, const Vowel& b, float t) {
  return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t};
}

/// How loud a partial at `frequency` comes out of the vocal tract shaped as `vowel`.
float FormantGain(const Vowel& vowel, float frequency) {
  const float peaks[3][3] = {{vowel.f1 * kFormantShift, 130.0f, 1.0f},
                             {vowel.f2 * kFormantShift, 170.0f, 0.55f},
                             {vowel.f3 * kFormantShift, 240.0f, 0.25f}};
  float gain = 0.02f;  // a floor, so no partial drops out entirely
  for (const auto& [centre, width, height] : peaks) {
    const float off = (frequency - centre) / width;
    gain += height / (1.0f + off * off);
  }
  return gain;
}

void Sing(Signal& out, const Syllable& syllable, std::uint32_t seed) {
  const int rate = out.sampleRate();
  const long long first = out.IndexAt(syllable.start);
  const auto count = static_cast<int>(syllable.length * rate);
  const float attack = 0.018f;
  const float release = std::min(0.07f, static_cast<float>(syllable.length) * 0.4f);
  Noise noise(seed);
  StateVariableFilter hiss(StateVariableFilter::Mode::BandPass, syllable.vowelFrom.f2 * kFormantShift, 1.2f, rate);
  float weights[kMaxHarmonics] = {};
  int harmonics = 0;
  float phase = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float along = static_cast<float>(i) / static_cast<float>(count);
    // A little vibrato once the note has settled makes it sound alive rather than synthetic.
    const float vibrato = 1.0f + 0.018f * Ease(std::min(1.0f, along * 2.0f)) * std::sin(kTwoPi * 6.5f * t);
    const float pitch = (syllable.pitchFrom + (syllable.pitchTo - syllable.pitchFrom) * Ease(along)) * vibrato;
    if (i % kBlock == 0) {
      const Vowel vowel = Blend(syllable.vowelFrom, syllable.vowelTo, Ease(along));
      harmonics = std::min(kMaxHarmonics, static_cast<int>(0.45f * static_cast<float>(rate) / pitch));
      for (int k = 1; k <= harmonics; ++k)
        weights[k - 1] = FormantGain(vowel, pitch * static_cast<float>(k)) / std::sqrt(static_cast<float>(k));
    }
    phase += kTwoPi * pitch / static_cast<float>(rate);
    if (phase > kTwoPi) phase -= kTwoPi;
    float voiced = 0.0f;
    for (int k = 1; k <= harmonics; ++k) voiced += weights[k - 1] * std::sin(static_cast<float>(k) * phase);

    const float left = static_cast<float>(syllable.length) - t;
    const float envelope = std::min(1.0f, t / attack) * std::clamp(left / release, 0.0f, 1.0f);
    // The breath leads the vowel in, then fades as the voice takes over.
    const float breathEnvelope = syllable.breath * std::exp(-t / 0.05f);
    const float voicedEnvelope = std::min(1.0f, t / (attack + 0.04f * syllable.breath));
    const float sample = envelope * (voicedEnvelope * voiced * 0.25f + breathEnvelope * hiss(noise()) * 1.5f);
    out.Add(first + i, sample * syllable.loudness);
  }
}

}  // namespace

Signal SingVoice(const std::vector<Syllable>& syllables, double seconds, int sampleRate, std::uint32_t seed) {
  Signal out(sampleRate, static_cast<std::size_t>(seconds * sampleRate));
  for (const Syllable& syllable : syllables) Sing(out, syllable, seed++);
  return out;
}

}  // namespace cr::sound
