/*
 * Renders single notes of four instruments, each computed from oscillators or sines, shaped by an
 * envelope and added to a layer with AddWrapped. The pad, lead and bass hold for a given length
 * and then release through FadeOut, so they sound longer than the length asked for. The bell has
 * no held part and simply decays. Oscillators and filters are local to a call, so notes can be
 * added in any order without affecting each other's waveform.
 */
#include "tools/sound_generator/instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound_generator/oscillator.h"
#include "tools/sound_generator/state_variable_filter.h"

namespace cr::sound {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
using Mode = StateVariableFilter::Mode;

/// Raised-cosine fade from 1 to 0 over `length` seconds.
float FadeOut(float t, float length) {
  // Callers pass the time since the note's end, which is negative while it is held, so the gain
  // stays 1 until the release begins.
  if (t <= 0.0f) return 1.0f;
  if (t >= length) return 0.0f;
  return 0.5f * (1.0f + std::cos(std::numbers::pi_v<float> * t / length));
}

float Seconds(const Signal& out, long long samples) {
  return static_cast<float>(samples) / static_cast<float>(out.sampleRate());
}

long long Samples(const Signal& out, float seconds) {
  return static_cast<long long>(seconds * static_cast<float>(out.sampleRate()));
}

}  // namespace

void AddPad(Signal& out, long long start, long long length, float frequency, float detune) {
  constexpr float kRelease = 0.8f;
  const long long total = length + Samples(out, kRelease);
  const float f = frequency * (1.0f + detune);
  // Each voice starts somewhere else in its cycle, so stacked voices do not all jump together.
  Oscillator saw(out.sampleRate(), std::fmod(frequency * 0.137f + detune * 50.0f, 1.0f));
  for (long long i = 0; i < total; ++i) {
    const float t = Seconds(out, i);
    saw.Advance(f);
    // Squared below for a gentler start: 0.2 s in, the level is 0.25 rather than 0.5.
    const float swell = std::min(1.0f, t / 0.4f);
    out.AddWrapped(start + i, swell * swell * FadeOut(t - Seconds(out, length), kRelease) * saw.Saw());
  }
}

void AddLead(Signal& out, long long start, long long length, float frequency) {
  constexpr float kRelease = 0.08f;
  // The release is added after this, so a gap remains only when a tenth of the note exceeds 0.08
  // s, that is for notes over 0.8 s; shorter ones run slightly into the next.
  const long long held = length * 9 / 10;  // a breath between notes
  const long long total = held + Samples(out, kRelease);
  Oscillator osc(out.sampleRate());
  Oscillator wobble(out.sampleRate());
  StateVariableFilter tone(Mode::LowPass, 3000.0f, 0.9f, out.sampleRate());
  for (long long i = 0; i < total; ++i) {
    const float t = Seconds(out, i);
    wobble.Advance(5.2f);
    // No vibrato for the first 0.25 s, then it grows to ±0.7% of the pitch by 0.55 s, so short
    // notes stay steady.
    const float depth = 0.007f * std::clamp((t - 0.25f) / 0.3f, 0.0f, 1.0f);
    osc.Advance(frequency * (1.0f + depth * wobble.Sine()));
    // Closes from 4000 Hz towards 1400 Hz after the onset.
    if (i % 32 == 0) tone.Tune(1400.0f + 2600.0f * std::exp(-t / 0.12f), 0.9f);
    const float envelope =
        std::min(1.0f, t / 0.012f) * (0.7f + 0.3f * std::exp(-t / 0.2f)) * FadeOut(t - Seconds(out, held), kRelease);
    // Both waves read the same oscillator, which is advanced once per sample, so they stay locked
    // in phase.
    out.AddWrapped(start + i, envelope * tone(0.6f * osc.Square() + 0.4f * osc.Saw()));
  }
}

void AddBell(Signal& out, long long start, float frequency, float decay) {
  struct Partial {
    float ratio, level, decayScale;
  };
  constexpr Partial kPartials[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.45f, 0.55f}, {2.76f, 0.25f, 0.35f}, {5.4f, 0.1f, 0.2f}};
  // Six time constants leave about 0.25% of the slowest partial, so no FadeOut is needed.
  const long long total = Samples(out, decay * 6.0f);
  for (long long i = 0; i < total; ++i) {
    const float t = Seconds(out, i);
    float sample = 0.0f;
    for (const Partial& p : kPartials)
      sample += p.level * std::exp(-t / (decay * p.decayScale)) * std::sin(kTwoPi * frequency * p.ratio * t);
    out.AddWrapped(start + i, std::min(1.0f, t / 0.003f) * sample);
  }
}

void AddBass(Signal& out, long long start, long long length, float frequency) {
  constexpr float kRelease = 0.03f;
  const long long total = length + Samples(out, kRelease);
  Oscillator saw(out.sampleRate());
  Oscillator body(out.sampleRate());
  StateVariableFilter tone(Mode::LowPass, 1500.0f, 1.1f, out.sampleRate());
  for (long long i = 0; i < total; ++i) {
    const float t = Seconds(out, i);
    saw.Advance(frequency);
    body.Advance(frequency);
    // The cutoff drops from 1660 Hz towards 260 Hz, which makes the pluck.
    if (i % 32 == 0) tone.Tune(260.0f + 1400.0f * std::exp(-t / 0.07f), 1.1f);
    const float envelope =
        std::min(1.0f, t / 0.004f) * (0.6f + 0.4f * std::exp(-t / 0.25f)) * FadeOut(t - Seconds(out, length), kRelease);
    // The sine bypasses the filter, so the fundamental keeps its strength as the sawtooth darkens.
    out.AddWrapped(start + i, envelope * (tone(saw.Saw()) + 0.6f * body.Sine()));
  }
}

}  // namespace cr::sound
