#include "engine/math/rounding.h"

#include <cmath>
#include <limits>

namespace cr {

int RoundHalfToEven(float value) {
  if (std::isnan(value)) return 0;
  // In double the fraction of any float near a half is exact, so halves are neither lost nor invented.
  const double v = value;
  double whole = std::floor(v);
  const double fraction = v - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;

  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  if (whole <= kMin) return std::numeric_limits<int>::min();
  if (whole >= kMax) return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}

}  // namespace cr
