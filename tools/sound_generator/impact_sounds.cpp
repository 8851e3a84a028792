/*
 * Builds each impact effect by layering a few shared pieces (a falling sine, filtered noise,
 * metallic partials, scattered knocks) into a one-shot buffer, while the falling meteor is shaped
 * in a loop of its own. Every effect ends in Finished, which fades the tail and then sets the
 * peak. The gains inside an effect therefore only balance its layers against each other; its final
 * level comes from the last argument of Finished. Fixed seeds make the noise repeatable, and they
 * differ between the layers of one effect so that these do not share a noise sequence.
 */
#include "tools/sound_generator/impact_sounds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/sound_generator/effect_tools.h"
#include "tools/sound_generator/noise.h"
#include "tools/sound_generator/sound_effects.h"
#include "tools/sound_generator/state_variable_filter.h"

namespace cr::sound {
namespace {

using Mode = StateVariableFilter::Mode;

/// A falling sine from `from` to `to` Hz decaying with `decay` seconds, from sample `start`.
void AddThump(Signal& out, long long start, float from, float to, float decay, float gain) {
  float phase = 0.0f;
  // Seven time constants, down to about 0.1%. This can outlast the buffer: the 0.07 s decay in
  // Landing gives 0.49 s against 0.4 s, so Add is called with indexes past the end.
  const auto length = static_cast<long long>(decay * 7.0f * static_cast<float>(out.sampleRate()));
  for (long long i = 0; i < length; ++i) {
    const float t = SecondsOf(out, i);
    // The pitch settles faster than the level, with 0.4 of its time constant. In Landing it starts
    // at 140 Hz and is near 89 Hz after 28 ms, on its way to 60 Hz.
    phase += kTwoPi * (to + (from - to) * std::exp(-t / (decay * 0.4f))) / static_cast<float>(out.sampleRate());
    out.Add(start + i, gain * std::min(1.0f, t / 0.001f) * std::exp(-t / decay) * std::sin(phase));
  }
}

/// Noise through a filter, decaying from sample `start`.
void AddBurst(Signal& out, long long start, Mode mode, float cutoff, float decay, float gain, std::uint32_t seed) {
  Noise noise(seed);
  StateVariableFilter filter(mode, cutoff, 0.8f, out.sampleRate());
  const auto length = static_cast<long long>(decay * 7.0f * static_cast<float>(out.sampleRate()));
  for (long long i = 0; i < length; ++i) {
    const float t = SecondsOf(out, i);
    out.Add(start + i, gain * std::min(1.0f, t / 0.0008f) * std::exp(-t / decay) * filter(noise()));
  }
}

/// Inharmonic ringing partials of a struck metal part.
void AddClank(Signal& out, long long start, float base, float decay, float gain) {
  constexpr float kRatios[] = {1.0f, 2.71f, 5.36f};
  const auto length = static_cast<long long>(decay * 7.0f * static_cast<float>(out.sampleRate()));
  for (long long i = 0; i < length; ++i) {
    const float t = SecondsOf(out, i);
    float sample = 0.0f;
    // A higher partial is quieter and dies sooner, both by its ratio: the one at 2.71 starts at
    // 1/2.71 of the level and decays 2.71 times as fast. Sines start at zero, so no onset ramp is
    // needed.
    for (const float ratio : kRatios)
      sample += std::exp(-t * ratio / decay) * std::sin(kTwoPi * base * ratio * t) / ratio;
    out.Add(start + i, gain * sample);
  }
}

/// Knocks of stones scattered over `seconds`, thinning out, each its own small burst.
void AddRubble(Signal& out, double from, double seconds, int count, float gain, std::uint32_t seed) {
  Noise dice(seed);
  for (int n = 0; n < count; ++n) {
    // Maps a draw in −1..1 to 0..1; squaring it below pulls knocks forward, so 0.5 lands a quarter
    // of the way through.
    const double spread = 0.5 * (dice() + 1.0f);
    const double at = from + seconds * spread * spread;  // denser at first
    const float size = 0.4f + 0.6f * 0.5f * (dice() + 1.0f);
    // Small stones sound higher and shorter: size 0.4 gives 1400 Hz and 0.02 s, size 1 gives 500
    // Hz and 0.032 s. Later knocks are also quieter, by up to 60%.
    AddBurst(out, out.IndexAt(at), Mode::BandPass, 500.0f + 1500.0f * (1.0f - size), 0.012f + 0.02f * size,
             gain * size * (1.0f - 0.6f * static_cast<float>(spread)), seed + 17u * static_cast<std::uint32_t>(n));
  }
}

}  // namespace

Signal Landing() {
  Signal out = OneShot(0.4, kEffectRate);
  AddThump(out, 0, 140.0f, 60.0f, 0.07f, 1.0f);
  AddBurst(out, 0, Mode::LowPass, 700.0f, 0.03f, 0.8f, 801);
  AddClank(out, out.IndexAt(0.012), 620.0f, 0.05f, 0.12f);  // the springs
  return Finished(std::move(out), 0.05f, -3.0f);
}

Signal Impact() {
  Signal out = OneShot(0.6, kEffectRate);
  AddThump(out, 0, 180.0f, 55.0f, 0.09f, 1.0f);
  AddBurst(out, 0, Mode::BandPass, 1400.0f, 0.04f, 1.4f, 802);
  AddClank(out, out.IndexAt(0.004), 410.0f, 0.12f, 0.35f);
  AddRubble(out, 0.03, 0.2, 5, 0.5f, 803);
  return Finished(std::move(out), 0.08f, -2.0f);
}

Signal MeteorDive() {
  Signal out = OneShot(1.6, kEffectRate);
  Noise noise(804);
  Noise sparks(805);
  StateVariableFilter rush(Mode::BandPass, 3000.0f, 1.4f, kEffectRate);
  StateVariableFilter body(Mode::LowPass, 300.0f, 0.7f, kEffectRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsOf(out, static_cast<long long>(i));
    // The divisor must match the length given to OneShot. The swell below reaches zero at about
    // 0.87 of the way, near 1.39 s, and silences noise and crackles alike from there.
    const float progress = t / 1.6f;
    // Glides from 3200 Hz to 384 Hz by equal ratios, passing about 1109 Hz halfway. Retuning every
    // 32 samples saves work on a slow sweep.
    if (i % 32 == 0) rush.Tune(3200.0f * std::pow(0.12f, progress), 1.4f);
    // Swells as it nears, then falls away as it passes.
    const float swell = std::sin(std::numbers::pi_v<float> * std::min(1.0f, progress * 1.15f));
    const float white = noise();
    float sample = swell * (rush(white) + 0.6f * body(white));
    if (sparks() > 0.9985f) sample += 0.6f * swell;  // a crackle of burning rock
    out[i] = sample;
  }
  // Softens the one-sample crackle spikes. It has to run before Finished, because filtering
  // changes the peak.
  StateVariableFilter round(Mode::LowPass, 5000.0f, 0.7f, kEffectRate);
  out.Process(round);
  return Finished(std::move(out), 0.1f, -4.0f);
}

Signal MeteorHit() {
  Signal out = OneShot(1.4, kEffectRate);
  AddThump(out, 0, 120.0f, 38.0f, 0.25f, 1.2f);
  AddBurst(out, 0, Mode::LowPass, 900.0f, 0.18f, 1.2f, 806);
  AddBurst(out, 0, Mode::BandPass, 2500.0f, 0.05f, 0.6f, 807);
  // The knocks start between 0.08 s and 0.98 s, which leaves the last ones time to die away before
  // the fade.
  AddRubble(out, 0.08, 0.9, 18, 0.35f, 808);
  return Finished(std::move(out), 0.15f, -1.5f);
}

Signal Collapse() {
  Signal out = OneShot(1.5, kEffectRate);
  AddThump(out, 0, 90.0f, 45.0f, 0.3f, 0.6f);
  AddBurst(out, 0, Mode::LowPass, 400.0f, 0.35f, 0.9f, 809);
  AddRubble(out, 0.02, 1.2, 28, 0.6f, 810);
  return Finished(std::move(out), 0.15f, -3.0f);
}

}  // namespace cr::sound
