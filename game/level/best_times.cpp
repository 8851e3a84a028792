#include "game/level/best_times.h"

#include "engine/services/preferences.h"
#include "game/common/player_data.h"
#include "game/common/progress_merges.h"

namespace cr {
namespace {
bool IsLevel(int level) { return level >= 0 && level < PlayerData::kLevelCount; }
}  // namespace

std::string BestTimes::Key(int level) { return "besttime" + std::to_string(level); }

std::optional<int> BestTimes::Get(int level) {
  if (!IsLevel(level)) return std::nullopt;
  // No run finishes in no time: zero, a negative number or text is no time at all.
  const int steps = Preferences::Current().GetInt(Key(level), 0);
  return steps > 0 ? std::optional<int>(steps) : std::nullopt;
}

bool BestTimes::Record(int level, int steps) {
  if (!IsLevel(level) || steps <= 0) return false;
  const std::optional<int> best = Get(level);
  if (best && *best <= steps) return false;
  // Another game on the same data folder may have stored a better time meanwhile: the save keeps
  // the shorter, and the run is a new best only when its time is the one kept.
  Preferences::Current().SetInt(Key(level), steps, KeepShorterTime);
  Preferences::Current().Flush();
  return Get(level) == steps;
}

}  // namespace cr
