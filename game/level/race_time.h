#pragma once
#include <string>

namespace cr {

/// How the game writes a time kept in fixed steps (1/60 s), in the digits of the current language.
/// A level's time: "23.42 s" (Arabic: the number, then its unit "ث").
std::string RaceTimeText(int steps);
/// The sum of many levels' times, with minutes: "12:03.50".
std::string TotalTimeText(int steps);
/// A gap to another run: "−1.24" (ahead), "+0.80" (behind), "±0.00" (level).
std::string SplitText(int steps);

}  // namespace cr
