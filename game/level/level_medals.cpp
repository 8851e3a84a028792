/*
 * Turns a run's step count into a medal and reads medal times from scene files without loading the
 * level. OfLevel fills its table on demand, one slot per level and assets folder; a failed read is
 * kept as all zeros and not tried again.
 */
#include "game/level/level_medals.h"

#include <array>
#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/type_registry.h"
#include "game/common/player_data.h"

namespace cr {
namespace {

constexpr int kStepsPerSecond = 60;

// Compares in steps: for 20 seconds the limit is 1200, so 1200 steps pass and 1201 do not.
bool Within(int steps, float seconds) {
  return seconds > 0 && static_cast<double>(steps) <= static_cast<double>(seconds) * kStepsPerSecond;
}

using LevelTable = std::array<std::unique_ptr<LevelMedals>, PlayerData::kLevelCount>;

std::unique_ptr<LevelMedals> Read(int level) {
  auto medals = std::make_unique<LevelMedals>();
  try {
    Runtime::Current().loader().ReadComponentFields(std::to_string(level), "GameController", "LevelMedals", *medals);
  } catch (const std::exception& e) {
    // The level itself will refuse to load with the same complaint; the map just shows no medals.
    Log::Warning(std::string("medal times: ") + e.what());
    // Starts afresh, because the failed read may already have filled some of the fields.
    medals = std::make_unique<LevelMedals>();
  }
  return medals;
}

}  // namespace

std::string MedalSprite(Medal medal) {
  const std::string key = MedalNameKey(medal);
  // The part of the key after the dot names the picture, so changing a key also changes the file
  // looked for.
  return key.empty() ? key : "hud/medal_" + key.substr(key.find('.') + 1) + ".svg";
}

std::string MedalNameKey(Medal medal) {
  switch (medal) {
    case Medal::Gold:
      return "medal.gold";
    case Medal::Silver:
      return "medal.silver";
    case Medal::Bronze:
      return "medal.bronze";
    case Medal::None:
      break;
  }
  return {};
}

Medal LevelMedals::For(int steps) const {
  // Tested from the best down, so the first match is the highest medal; a gold time of 0 falls
  // through to silver.
  if (Within(steps, gold)) return Medal::Gold;
  if (Within(steps, silver)) return Medal::Silver;
  if (Within(steps, bronze)) return Medal::Bronze;
  return Medal::None;
}

const LevelMedals& LevelMedals::OfLevel(int level) {
  static const LevelMedals none;
  static std::map<std::filesystem::path, LevelTable> read;
  if (level < 0 || level >= PlayerData::kLevelCount) return none;
  LevelTable& table = read[Runtime::Current().options().assetsDir];
  auto& slot = table[static_cast<std::size_t>(level)];
  if (!slot) slot = Read(level);
  return *slot;
}

void LevelMedals::Bind(TypeBuilder<LevelMedals>& type) { CR_FIELDS(type, gold, silver, bronze); }

}  // namespace cr
