#include "tools/sound_generator/sound_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/sound_generator/formant_voice.h"
#include "tools/sound_generator/noise.h"
#include "tools/sound_generator/state_variable_filter.h"

namespace cr::sound {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
using Mode = StateVariableFilter::Mode;

float Seconds(long long samples) { return static_cast<float>(samples) / static_cast<float>(kEffectRate); }

/// `firings` combustion thumps a second, each a decaying low tone plus a burst of noise, added
/// around the loop. `lumps` gives each firing of the second its own strength, so it does not
/// sound like a metronome.
void AddFirings(Signal& loop, int firings, float thump, float decay, float grit, const float* lumps, int lumpCount,
                std::uint32_t seed) {
  Noise noise(seed);
  const auto tail = static_cast<long long>(decay * 8.0f * kEffectRate);
  for (int n = 0; n < firings; ++n) {
    const long long start = loop.IndexAt(static_cast<double>(n) / firings);
    const float strength = lumps[n % lumpCount];
    StateVariableFilter body(Mode::LowPass, 900.0f, 0.7f, kEffectRate);
    for (long long i = 0; i < tail; ++i) {
      const float t = Seconds(i);
      const float envelope = std::exp(-t / decay) * std::min(1.0f, t / 0.0015f);
      const float tone = std::sin(kTwoPi * thump * t) + 0.5f * std::sin(kTwoPi * thump * 2.03f * t);
      loop.AddWrapped(start + i, strength * envelope * (tone + grit * body(noise())));
    }
  }
}

}  // namespace

Signal EngineIdle() {
  Signal loop(kEffectRate, kEffectRate);
  // A lazy single cylinder: 18 firings a second, a little uneven.
  const float lumps[] = {1.0f, 0.82f, 0.93f, 0.76f, 0.97f, 0.85f};
  AddFirings(loop, 18, 62.0f, 0.022f, 1.6f, lumps, 6, 11);
  // A steady hum on whole-hertz harmonics of the firing rate keeps the loop exact.
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const float t = Seconds(static_cast<long long>(i));
    loop[i] += 0.12f * std::sin(kTwoPi * 36.0f * t) + 0.05f * std::sin(kTwoPi * 54.0f * t);
  }
  StateVariableFilter warm(Mode::LowPass, 700.0f, 0.6f, kEffectRate);
  loop.ProcessLooped(warm);
  loop.NormalisePeak(-4.0f);
  return loop;
}

Signal EngineRev() {
  Signal loop(kEffectRate, kEffectRate);
  const float lumps[] = {1.0f, 0.9f, 0.96f, 0.86f};
  AddFirings(loop, 46, 110.0f, 0.010f, 2.2f, lumps, 4, 23);
  // A buzzy harmonic series of the firing rate gives the bright, strained edge.
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const float t = Seconds(static_cast<long long>(i));
    float buzz = 0.0f;
    for (int k = 1; k <= 40; ++k) buzz += std::sin(kTwoPi * 46.0f * static_cast<float>(k) * t) / static_cast<float>(k);
    // A slow four-hertz wobble, as a working engine is never quite steady.
    loop[i] += 0.35f * buzz * (1.0f + 0.15f * std::sin(kTwoPi * 4.0f * t));
  }
  Noise intake(37);
  Signal hiss(kEffectRate, kEffectRate);
  for (std::size_t i = 0; i < hiss.size(); ++i) hiss[i] = intake();
  StateVariableFilter whistle(Mode::BandPass, 2400.0f, 1.5f, kEffectRate);
  hiss.ProcessLooped(whistle);
  loop.Mix(hiss, 0.25f);
  StateVariableFilter tone(Mode::LowPass, 3200.0f, 0.8f, kEffectRate);
  loop.ProcessLooped(tone);
  loop.NormalisePeak(-4.0f);
  return loop;
}

Signal Thruster() {
  Signal loop(kEffectRate, kEffectRate);
  Noise noise(53);
  for (std::size_t i = 0; i < loop.size(); ++i) loop[i] = noise();
  Signal roar = loop;
  StateVariableFilter rush(Mode::BandPass, 900.0f, 0.7f, kEffectRate);
  loop.ProcessLooped(rush);
  StateVariableFilter rumble(Mode::LowPass, 160.0f, 0.7f, kEffectRate);
  roar.ProcessLooped(rumble);
  loop.Mix(roar, 2.5f);
  // Flicker at whole hertz, so the modulation also repeats exactly each second.
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const float t = Seconds(static_cast<long long>(i));
    loop[i] *= 1.0f + 0.18f * std::sin(kTwoPi * 3.0f * t) + 0.1f * std::sin(kTwoPi * 7.0f * t + 1.0f);
  }
  loop.NormalisePeak(-4.0f);
  return loop;
}

Signal CookiePickup() {
  Signal out(kEffectRate, static_cast<std::size_t>(0.3 * kEffectRate));
  // E6 then B6: a rising fifth, bell-like partials, the second note ringing a little longer.
  const struct {
    double start;
    float frequency, decay;
  } notes[] = {{0.0, 1318.5f, 0.06f}, {0.075, 1975.5f, 0.07f}};
  const std::array<std::array<float, 3>, 4> partials = {{{1.0f, 1.0f, 1.0f},  // ratio, level, decay scale
                                                         {2.0f, 0.35f, 0.6f},
                                                         {3.01f, 0.15f, 0.4f},
                                                         {4.23f, 0.08f, 0.25f}}};
  for (const auto& note : notes) {
    const long long first = out.IndexAt(note.start);
    for (long long i = 0; first + i < static_cast<long long>(out.size()); ++i) {
      const float t = Seconds(i);
      const float left = Seconds(static_cast<long long>(out.size()) - first - i);
      float sample = 0.0f;
      for (const auto& [ratio, level, decayScale] : partials)
        sample += level * std::exp(-t / (note.decay * decayScale)) * std::sin(kTwoPi * note.frequency * ratio * t);
      // Quick attack, and a short fade so the file ends on silence.
      out.Add(first + i, sample * std::min(1.0f, t / 0.002f) * std::min(1.0f, left / 0.02f));
    }
  }
  out.NormalisePeak(-2.0f);
  return out;
}

Signal HeroExcited(int variant) {
  Signal voice = [&] {
    switch (variant) {
      case 1:  // "wee-hee!"
        return SingVoice({{0.00, 0.17, 520, 640, kVowelU, kVowelI, 0.0f, 0.9f},
                          {0.20, 0.26, 600, 820, kVowelI, kVowelI, 0.6f, 1.0f}},
                         0.5, kEffectRate, 101);
      case 2:  // "ya-hoo!"
        return SingVoice({{0.00, 0.15, 470, 520, kVowelI, kVowelA, 0.0f, 0.9f},
                          {0.19, 0.33, 520, 760, kVowelO, kVowelU, 0.8f, 1.0f}},
                         0.55, kEffectRate, 202);
      case 3:  // "hup, hup, yay!"
        return SingVoice({{0.00, 0.09, 480, 500, kVowelA, kVowelU, 0.7f, 0.8f},
                          {0.13, 0.09, 520, 540, kVowelA, kVowelU, 0.7f, 0.85f},
                          {0.26, 0.28, 560, 720, kVowelE, kVowelI, 0.0f, 1.0f}},
                         0.6, kEffectRate, 303);
    }
    throw std::invalid_argument("no such excited voice");
  }();
  voice.NormalisePeak(-3.0f);
  return voice;
}

Signal HeroCollision(int variant) {
  Signal voice = [&] {
    switch (variant) {
      case 1:  // "oof!"
        return SingVoice({{0.00, 0.26, 430, 250, kVowelA, kVowelU, 0.9f, 1.0f}}, 0.3, kEffectRate, 404);
      case 2:  // "uh-oh"
        return SingVoice({{0.00, 0.16, 420, 400, kVowelA, kVowelA, 0.3f, 1.0f},
                          {0.21, 0.26, 340, 260, kVowelO, kVowelU, 0.0f, 0.9f}},
                         0.5, kEffectRate, 505);
    }
    throw std::invalid_argument("no such collision voice");
  }();
  voice.NormalisePeak(-3.0f);
  return voice;
}

Signal HeroFinished() {
  // "hoo-ray!": a low syllable and a long rising one that opens out.
  Signal voice = SingVoice(
      {{0.00, 0.15, 440, 470, kVowelU, kVowelO, 0.8f, 0.85f}, {0.18, 0.40, 520, 780, kVowelE, kVowelI, 0.0f, 1.0f}},
      0.6, kEffectRate, 606);
  voice.NormalisePeak(-3.0f);
  return voice;
}

Signal UiClick() {
  Signal out(kEffectRate, static_cast<std::size_t>(0.05 * kEffectRate));
  Noise noise(707);
  StateVariableFilter tick(Mode::HighPass, 3000.0f, 0.7f, kEffectRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<long long>(i));
    const float left = Seconds(static_cast<long long>(out.size() - i));
    out[i] =
        (0.8f * std::exp(-t / 0.004f) * std::sin(kTwoPi * 1900.0f * t) +
         0.5f * std::exp(-t / 0.009f) * std::sin(kTwoPi * 820.0f * t) + 0.4f * std::exp(-t / 0.001f) * tick(noise())) *
        std::min(1.0f, left / 0.005f);
  }
  out.NormalisePeak(-6.0f);
  return out;
}

Signal PauseChime(bool opening) {
  Signal out(kEffectRate, static_cast<std::size_t>(0.32 * kEffectRate));
  // A fifth apart: E5 and A4, in the order of the way the game goes.
  const float notes[2] = {opening ? 659.3f : 440.0f, opening ? 440.0f : 659.3f};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<long long>(i));
    float sample = 0;
    for (int n = 0; n < 2; ++n) {
      const float local = t - 0.09f * static_cast<float>(n);
      if (local < 0) continue;
      const float envelope = std::exp(-local / 0.07f) * std::min(1.0f, local / 0.003f);
      sample += envelope * (std::sin(kTwoPi * notes[n] * local) + 0.25f * std::sin(kTwoPi * 2.0f * notes[n] * local));
    }
    out[i] = sample;
  }
  out.NormalisePeak(-9.0f);
  return out;
}

Signal Denied() {
  Signal out(kEffectRate, static_cast<std::size_t>(0.3 * kEffectRate));
  StateVariableFilter soften(Mode::LowPass, 1400.0f, 0.7f, kEffectRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<long long>(i));
    // Two buzzes of a tenth of a second, the second a little lower.
    const int buzz = t < 0.13f ? 0 : 1;
    const float local = t - 0.15f * static_cast<float>(buzz);
    const float gate = local >= 0 && local < 0.11f ? std::min(1.0f, local / 0.005f) * std::min(1.0f, (0.11f - local) / 0.01f) : 0.0f;
    const float pitch = buzz == 0 ? 196.0f : 165.0f;
    const float phase = std::fmod(pitch * std::max(local, 0.0f), 1.0f);
    out[i] = soften(gate * (phase < 0.5f ? 1.0f : -1.0f));
  }
  out.NormalisePeak(-13.0f);
  return out;
}

}  // namespace cr::sound
