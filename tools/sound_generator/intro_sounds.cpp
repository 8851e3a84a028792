#include "tools/sound_generator/intro_sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound_generator/noise.h"
#include "tools/sound_generator/state_variable_filter.h"

namespace cr::sound {
namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float Seconds(long long samples) { return static_cast<float>(samples) / static_cast<float>(kRate); }
std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

/// A plucked-and-held note: soft attack, gentle decay, odd harmonics for a warm reed colour.
void AddNote(Signal& out, double start, double length, float frequency, float level) {
  const long long first = out.IndexAt(start);
  const auto count = static_cast<long long>(Samples(length));
  for (long long i = 0; i < count; ++i) {
    const float t = Seconds(i);
    const float envelope = std::min(1.0f, t / 0.02f) * std::exp(-t * 2.2f) * std::min(1.0f, Seconds(count - i) / 0.05f);
    const float phase = kTwoPi * frequency * t;
    const float tone = std::sin(phase) + 0.3f * std::sin(3.0f * phase) + 0.12f * std::sin(5.0f * phase);
    out.Add(first + i, level * envelope * tone);
  }
}

}  // namespace

Signal Explosion() {
  Signal out(kRate, Samples(2.2));
  Noise noise(0x5eed0b0u);
  StateVariableFilter rumble(StateVariableFilter::Mode::LowPass, 260.0f, 0.9f, kRate);
  StateVariableFilter crack(StateVariableFilter::Mode::BandPass, 1800.0f, 0.6f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<long long>(i));
    const float white = noise();
    // A sharp crack on top of a long low rumble, and a thump that drops in pitch.
    const float body = rumble(white) * std::exp(-t * 1.6f) * 2.5f;
    const float snap = crack(white) * std::exp(-t * 18.0f);
    const float thump =
        std::sin(kTwoPi * (55.0f * t + 40.0f * (1.0f - std::exp(-t * 6.0f)) / 6.0f)) * std::exp(-t * 3.0f);
    const float fade = std::min(1.0f, Seconds(static_cast<long long>(out.size() - i)) / 0.1f);
    out[i] = (body + snap + 0.8f * thump) * std::min(1.0f, t / 0.003f) * fade;
  }
  out.NormalisePeak(-1.0f);
  return out;
}

Signal Horn() {
  Signal out(kRate, Samples(0.9));
  // Two short toots of a small car horn: a slightly sour pair of square-ish tones.
  const struct { double start, length; } toots[] = {{0.0, 0.28}, {0.38, 0.45}};
  for (const auto& toot : toots) {
    const long long first = out.IndexAt(toot.start);
    const auto count = static_cast<long long>(Samples(toot.length));
    for (long long i = 0; i < count; ++i) {
      const float t = Seconds(i);
      float sample = 0.0f;
      for (const float frequency : {392.0f, 466.2f})
        for (int harmonic = 1; harmonic <= 7; harmonic += 2)
          sample += std::sin(kTwoPi * frequency * static_cast<float>(harmonic) * t) / static_cast<float>(harmonic);
      const float envelope = std::min(1.0f, t / 0.01f) * std::min(1.0f, Seconds(count - i) / 0.03f);
      out.Add(first + i, sample * envelope);
    }
  }
  out.NormalisePeak(-3.0f);
  return out;
}

Signal IntroMusic() {
  // A music-box tune in C major, two bars rising and one falling, over soft held fifths: the
  // village at dusk before the night of the meteors. 12.8 s: the comic plays it three times round,
  // end to end, up to its last picture.
  constexpr double kBeat = 0.4;
  Signal out(kRate, Samples(kBeat * 32 + 1.5));
  const float melody[] = {523.3f, 659.3f, 784.0f, 659.3f, 698.5f, 880.0f, 784.0f, 659.3f,
                          587.3f, 698.5f, 880.0f, 784.0f, 659.3f, 587.3f, 523.3f, 392.0f};
  for (int i = 0; i < 16; ++i) AddNote(out, i * kBeat * 2, kBeat * 2.4, melody[i], 0.35f);
  const float bass[] = {130.8f, 174.6f, 146.8f, 130.8f};
  for (int bar = 0; bar < 4; ++bar) {
    AddNote(out, bar * kBeat * 8, kBeat * 8.5, bass[bar], 0.3f);
    AddNote(out, bar * kBeat * 8, kBeat * 8.5, bass[bar] * 1.5f, 0.2f);
  }
  out.NormalisePeak(-4.0f);
  return out;
}

}  // namespace cr::sound
