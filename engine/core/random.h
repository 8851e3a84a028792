#pragma once
#include <cstdint>

namespace cr {

/// The game's random numbers: one seeded generator (xoshiro128**), the same sequence on every
/// platform for the same seed, so replays and tests repeat exactly.
class Random {
 public:
  static void Seed(std::uint64_t seed);
  /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  static float value();
  static std::uint32_t NextBits();
};

}  // namespace cr
