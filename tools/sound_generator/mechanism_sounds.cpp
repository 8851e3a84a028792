#include "tools/sound_generator/mechanism_sounds.h"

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

/// A click: a short ringing tone over a breath of noise, from sample `start`.
void AddTick(Signal& out, long long start, float tone, float decay, float gain, std::uint32_t seed) {
  Noise noise(seed);
  StateVariableFilter edge(Mode::HighPass, 2000.0f, 0.7f, out.sampleRate());
  const auto length = static_cast<long long>(decay * 8.0f * static_cast<float>(out.sampleRate()));
  for (long long i = 0; i < length; ++i) {
    const float t = SecondsOf(out, i);
    const float sample =
        std::exp(-t / decay) * std::sin(kTwoPi * tone * t) + 0.5f * std::exp(-t / 0.002f) * edge(noise());
    out.Add(start + i, gain * sample);
  }
}

/// Loops: a tone at a whole number of hertz added over the whole second.
void AddHum(Signal& loop, float hertz, float gain) {
  for (std::size_t i = 0; i < loop.size(); ++i)
    loop[i] += gain * std::sin(kTwoPi * hertz * SecondsOf(loop, static_cast<long long>(i)));
}

/// Loops: filtered noise over the whole second, the filter settled around the loop.
void AddNoiseBed(Signal& loop, Mode mode, float cutoff, float gain, std::uint32_t seed) {
  Signal bed(loop.sampleRate(), loop.size());
  Noise noise(seed);
  for (std::size_t i = 0; i < bed.size(); ++i) bed[i] = noise();
  StateVariableFilter filter(mode, cutoff, 0.8f, loop.sampleRate());
  bed.ProcessLooped(filter);
  loop.Mix(bed, gain);
}

/// Loops: `count` evenly spaced clicks a second (each ends well before the next).
void AddTicks(Signal& loop, int count, float tone, float decay, float gain, std::uint32_t seed) {
  for (int n = 0; n < count; ++n)
    AddTick(loop, loop.IndexAt(static_cast<double>(n) / count), tone, decay, gain,
            seed + static_cast<std::uint32_t>(n));
}

}  // namespace

Signal ButtonPress() {
  Signal out = OneShot(0.25, kEffectRate);
  AddTick(out, 0, 2300.0f, 0.006f, 0.8f, 901);
  AddTick(out, out.IndexAt(0.045), 900.0f, 0.02f, 1.0f, 902);
  AddTick(out, out.IndexAt(0.045), 240.0f, 0.03f, 0.7f, 903);
  return Finished(std::move(out), 0.03f, -4.0f);
}

Signal LeverPull() {
  Signal out = OneShot(0.5, kEffectRate);
  // A ratchet running through its teeth, then the handle landing against its stop.
  for (int tooth = 0; tooth < 5; ++tooth)
    AddTick(out, out.IndexAt(0.03 * tooth), 1700.0f - 120.0f * static_cast<float>(tooth), 0.006f, 0.5f, 910 + tooth);
  AddTick(out, out.IndexAt(0.17), 180.0f, 0.06f, 1.0f, 920);
  AddTick(out, out.IndexAt(0.17), 760.0f, 0.04f, 0.5f, 921);
  return Finished(std::move(out), 0.05f, -4.0f);
}

Signal ElevatorDoors() {
  Signal out = OneShot(1.0, kEffectRate);
  Noise noise(930);
  StateVariableFilter slide(Mode::BandPass, 1100.0f, 1.0f, kEffectRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsOf(out, static_cast<long long>(i));
    // The doors glide for 0.7 s, loudest in the middle of their run.
    const float run = t < 0.7f ? std::sin(std::numbers::pi_v<float> * t / 0.7f) : 0.0f;
    out[i] = run * (slide(noise()) + 0.15f * std::sin(kTwoPi * 95.0f * t));
  }
  AddTick(out, out.IndexAt(0.7), 160.0f, 0.05f, 0.8f, 931);  // they meet their stops
  return Finished(std::move(out), 0.05f, -6.0f);
}

Signal ElevatorBell() {
  Signal out = OneShot(1.6, kEffectRate);
  struct Partial {
    float ratio, level, decay;
  };
  constexpr Partial kPartials[] = {{1.0f, 1.0f, 0.5f}, {2.0f, 0.5f, 0.3f}, {2.92f, 0.3f, 0.18f}, {4.1f, 0.12f, 0.1f}};
  // "Ding": a high note answered by a third below.
  const struct {
    double start;
    float frequency;
  } notes[] = {{0.0, 1318.5f}, {0.22, 1046.5f}};
  for (const auto& note : notes) {
    const long long first = out.IndexAt(note.start);
    for (long long i = 0; first + i < static_cast<long long>(out.size()); ++i) {
      const float t = SecondsOf(out, i);
      float sample = 0.0f;
      for (const Partial& p : kPartials)
        sample += p.level * std::exp(-t / p.decay) * std::sin(kTwoPi * note.frequency * p.ratio * t);
      out.Add(first + i, std::min(1.0f, t / 0.002f) * sample);
    }
  }
  return Finished(std::move(out), 0.1f, -5.0f);
}

Signal LiftMotor() {
  Signal loop(kEffectRate, kEffectRate);
  // An electric drive: mains buzz, a gear whine, and the chain's links passing eight times a second.
  for (int k = 1; k <= 6; ++k) AddHum(loop, 120.0f * static_cast<float>(k), 0.3f / static_cast<float>(k));
  AddHum(loop, 640.0f, 0.12f);
  AddTicks(loop, 8, 1300.0f, 0.004f, 0.25f, 940);
  AddNoiseBed(loop, Mode::BandPass, 900.0f, 0.15f, 941);
  StateVariableFilter warm(Mode::LowPass, 2500.0f, 0.7f, kEffectRate);
  loop.ProcessLooped(warm);
  loop.NormalisePeak(-6.0f);
  return loop;
}

Signal PlatformRumble() {
  Signal loop(kEffectRate, kEffectRate);
  AddNoiseBed(loop, Mode::LowPass, 180.0f, 2.0f, 950);
  AddHum(loop, 55.0f, 0.25f);
  AddHum(loop, 110.0f, 0.1f);
  AddTicks(loop, 4, 300.0f, 0.02f, 0.2f, 951);  // rollers over rail joints
  loop.NormalisePeak(-6.0f);
  return loop;
}

Signal BridgeCreak() {
  Signal loop(kEffectRate, kEffectRate);
  // The hinge groans (a slowly wavering rasp), the chain rattles.
  Signal groan(kEffectRate, kEffectRate);
  for (std::size_t i = 0; i < groan.size(); ++i) {
    const float t = SecondsOf(groan, static_cast<long long>(i));
    float sample = 0.0f;
    for (int k = 1; k <= 12; ++k)
      sample += std::sin(kTwoPi * 70.0f * static_cast<float>(k) * t + 3.0f * std::sin(kTwoPi * 2.0f * t)) /
                static_cast<float>(k);
    groan[i] = sample * (0.6f + 0.4f * std::sin(kTwoPi * 3.0f * t));
  }
  StateVariableFilter wood(Mode::BandPass, 700.0f, 1.5f, kEffectRate);
  groan.ProcessLooped(wood);
  loop.Mix(groan, 1.0f);
  AddTicks(loop, 10, 2100.0f, 0.003f, 0.3f, 960);
  AddNoiseBed(loop, Mode::LowPass, 250.0f, 0.6f, 961);
  loop.NormalisePeak(-6.0f);
  return loop;
}

Signal ElevatorHum() {
  Signal loop(kEffectRate, kEffectRate);
  for (int k = 1; k <= 5; ++k) AddHum(loop, 100.0f * static_cast<float>(k), 0.35f / static_cast<float>(k * k));
  AddHum(loop, 50.0f, 0.3f);
  AddNoiseBed(loop, Mode::BandPass, 3000.0f, 0.06f, 970);  // cables running over their pulleys
  for (std::size_t i = 0; i < loop.size(); ++i)
    loop[i] *= 1.0f + 0.1f * std::sin(kTwoPi * 2.0f * SecondsOf(loop, static_cast<long long>(i)));
  loop.NormalisePeak(-6.0f);
  return loop;
}

}  // namespace cr::sound
