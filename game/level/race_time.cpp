/*
 * Writes step counts as text, going through whole hundredths so that every format rounds alike.
 * Digits are converted last, once the layout is done.
 */
#include "game/level/race_time.h"

#include <cstdio>
#include <cstdlib>

#include "engine/services/localisation.h"

namespace cr {
namespace {

constexpr int kStepsPerSecond = 60;

bool InArabic() { return Localisation::Current().CurrentLanguage() == "Arabic"; }
std::string Digits(const std::string& text) { return InArabic() ? ToArabicDigits(text) : text; }

/// Hundredths of a second, rounded to the nearest.
long long Hundredths(int steps) { return (static_cast<long long>(std::abs(steps)) * 100 + kStepsPerSecond / 2) / kStepsPerSecond; }

// Takes the size only: 74 and -74 steps both give (7400 + 30) / 60 = 123, so "1.23".
std::string Seconds(int steps) {
  const long long h = Hundredths(steps);
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", h / 100, h % 100);
  return text;
}

}  // namespace

std::string RaceTimeText(int steps) {
  const std::string seconds = Digits(Seconds(steps));
  return InArabic() ? seconds + " ث" : seconds + " s";
}

std::string TotalTimeText(int steps) {
  const long long h = Hundredths(steps);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", h / 6000, h / 100 % 60, h % 100);
  return Digits(text);
}

std::string SplitText(int steps) {
  // The sign comes from the steps, not the rounded text; a single step already shows as 0.02.
  const char* sign = steps < 0 ? "−" : steps > 0 ? "+" : "±";
  return sign + Digits(Seconds(steps));
}

}  // namespace cr
