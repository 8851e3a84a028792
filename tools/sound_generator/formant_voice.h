#pragma once
#include <cstdint>
#include <vector>

#include "tools/sound_generator/signal.h"

namespace cr::sound {

/// A vowel as its first three formant frequencies in Hz (an adult's; the voice raises them).
struct Vowel {
  float f1, f2, f3;
};

inline constexpr Vowel kVowelA{800, 1200, 2500};
inline constexpr Vowel kVowelE{500, 1900, 2600};
inline constexpr Vowel kVowelI{300, 2300, 3000};
inline constexpr Vowel kVowelO{500, 850, 2500};
inline constexpr Vowel kVowelU{350, 700, 2400};

/// One syllable of the hero's wordless little voice: pitch and vowel glide from start to end.
struct Syllable {
  double start;              // seconds into the sound
  double length;             // seconds
  float pitchFrom, pitchTo;  // fundamental, Hz
  Vowel vowelFrom, vowelTo;
  float breath = 0.0f;  // an aspirated "h" before the vowel, 0..1
  float loudness = 1.0f;
};

/// Sings `syllables` into a one-shot `seconds` long: a harmonic source whose partials are weighted
/// by three formant peaks, so it reads as a vowel without any speech.
Signal SingVoice(const std::vector<Syllable>& syllables, double seconds, int sampleRate, std::uint32_t seed);

}  // namespace cr::sound
