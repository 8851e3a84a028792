/*
 * Keeps one generator state for the process, built from seed 0 on first use, and draws each result
 * from NextBits, so the order of calls of any kind decides the sequence.
 */
#include "engine/core/random.h"

namespace cr {
namespace {
struct State {
  std::uint32_t s[4];
};

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// SplitMix advances `seed` by reference, so the two words differ and cannot both be zero; an
// all-zero state would make the generator return zero forever.
State MakeState(std::uint64_t seed) {
  State state;
  std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
  state.s[0] = static_cast<std::uint32_t>(a);
  state.s[1] = static_cast<std::uint32_t>(a >> 32);
  state.s[2] = static_cast<std::uint32_t>(b);
  state.s[3] = static_cast<std::uint32_t>(b >> 32);
  return state;
}

State& Current() {
  static State state = MakeState(0);
  return state;
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) { Current() = MakeState(seed); }

std::uint32_t Random::NextBits() {
  std::uint32_t* s = Current().s;
  const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits first, because INT_MIN to INT_MAX does not fit in an int. For Range(0, 6),
  // bits of 0x80000000 give (2^31 * 6) >> 32 = 3.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift keeps the mapping free of modulo bias worth noticing at these spans.
  const std::uint64_t pick = (static_cast<std::uint64_t>(NextBits()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(pick));
}

// Keeps 24 bits, which a float holds exactly, and divides by the largest such value so that 1 can
// be reached.
float Random::value() { return static_cast<float>(NextBits() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace cr
