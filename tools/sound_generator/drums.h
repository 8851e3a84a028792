#pragma once
#include "tools/sound_generator/signal.h"
#include "tools/sound_generator/state_variable_filter.h"

namespace cr::sound {

/// A noise hit: snare, hats, shaker, rim and crash differ in band, length and tonal body.
struct DrumHit {
  StateVariableFilter::Mode mode;
  float cutoff, resonance, decay, attack, tone, toneDecay;
};

inline constexpr DrumHit kSnare{StateVariableFilter::Mode::BandPass, 1900.0f, 0.8f, 0.08f, 0.0f, 185.0f, 0.05f};
inline constexpr DrumHit kClosedHat{StateVariableFilter::Mode::HighPass, 7500.0f, 0.7f, 0.025f, 0.0f, 0.0f, 0.0f};
inline constexpr DrumHit kOpenHat{StateVariableFilter::Mode::HighPass, 6500.0f, 0.7f, 0.16f, 0.0f, 0.0f, 0.0f};
inline constexpr DrumHit kShaker{StateVariableFilter::Mode::BandPass, 5500.0f, 1.2f, 0.035f, 0.01f, 0.0f, 0.0f};
inline constexpr DrumHit kRim{StateVariableFilter::Mode::BandPass, 1700.0f, 2.0f, 0.015f, 0.0f, 1600.0f, 0.012f};
inline constexpr DrumHit kCrash{StateVariableFilter::Mode::HighPass, 4200.0f, 0.6f, 0.7f, 0.0f, 0.0f, 0.0f};

/// Adds a drum to a looped layer at sample `start`; the noise is seeded by the position, so the
/// same hit renders the same wherever it is arranged.
void AddKick(Signal& out, long long start, float gain);
void AddHit(Signal& out, const DrumHit& hit, long long start, float gain);

}  // namespace cr::sound
