#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input_source.h"

namespace cr::testing {

/// How a level driven headless by a driver ended.
struct LevelDrive {
  enum class End { Finished, Lost, Stalled, OutOfTime };
  End end = End::OutOfTime;
  /// Game time driven, from the level's first frame.
  double seconds = 0;
  /// The root objects of the cookies taken, in the order taken.
  std::vector<std::string> cookies;
  /// The furthest x the vehicle reached.
  float furthest = 0;

  bool took(const std::string& cookie) const;
  /// "finished with 2 cookies (CookieRise, CookieLedge) after 41.2 s", for failure messages.
  std::string Describe() const;
};

struct DriveLimits {
  double seconds = 300;
  /// Stop once the furthest x has not grown by a metre for this long; 0: never.
  double stallSeconds = 0;
};

/// Plays level `level` from its first frame with `driver` as the only input, over a fresh game in
/// `dataFolder`, until the level reports its result or a limit is reached.
LevelDrive DriveLevel(int level, InputSource& driver, const std::filesystem::path& dataFolder, DriveLimits limits);

}  // namespace cr::testing
