/*
 * Moves the player's progress between a record held in memory and the preference store. Load fills
 * the held record, RecordCompletion raises its entries, and SavePlayerData writes it through merge
 * functions that settle each key against what is stored. Without a held record, saving and
 * recording do nothing and return false.
 */
#include "game/common/local_player.h"

#include <string>

#include "engine/services/preferences.h"
#include "game/common/progress_merges.h"

namespace cr {
namespace {
std::string LevelKey(int level) { return "lvl" + std::to_string(level); }
bool ReadFlag(const Preferences& prefs, const char* key) { return prefs.GetInt(key, 0) == 1; }
}  // namespace

std::optional<PlayerData> LocalPlayer::LoadPlayerData() const {
  const Preferences& prefs = Preferences::Current();
  // The "id" key alone decides whether a record exists; the other keys fall back to 0 when absent.
  if (!prefs.HasKey("id")) return std::nullopt;
  PlayerData data;
  data.identifier = prefs.GetString("id");
  data.seenGroundControlsTip = ReadFlag(prefs, "gcflag");
  data.seenAirControlsTip = ReadFlag(prefs, "acflag");
  data.seenCollectiblesTip = ReadFlag(prefs, "collflag");
  data.finishedGame = ReadFlag(prefs, "fgflag");
  data.levelProgress.assign(PlayerData::kLevelCount, 0);
  for (int i = 0; i < PlayerData::kLevelCount; ++i)
    data.levelProgress[static_cast<std::size_t>(i)] = prefs.GetInt(LevelKey(i), 0);
  return data;
}

bool LocalPlayer::Load() {
  // Replaces whatever was held, so a store without a record also empties this one.
  playerData = LoadPlayerData();
  return playerData.has_value();
}

bool LocalPlayer::SavePlayerData() const {
  if (!playerData) return false;
  Preferences& prefs = Preferences::Current();
  // Two first launches together each make an identifier: the one stored first stays.
  prefs.SetString("id", playerData->identifier.value_or(""), KeepStored);
  // The held record is not updated from the merge: a flag set by another game stays set in the
  // store while this copy may still show it clear.
  prefs.SetInt("gcflag", playerData->seenGroundControlsTip ? 1 : 0, KeepFlag);
  prefs.SetInt("acflag", playerData->seenAirControlsTip ? 1 : 0, KeepFlag);
  prefs.SetInt("collflag", playerData->seenCollectiblesTip ? 1 : 0, KeepFlag);
  prefs.SetInt("fgflag", playerData->finishedGame ? 1 : 0, KeepFlag);
  for (int i = 0; i < PlayerData::kLevelCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // A short array (never made by this game) saves missing levels as locked.
    prefs.SetInt(LevelKey(i), index < playerData->levelProgress.size() ? playerData->levelProgress[index] : -1,
                 KeepLarger);
  }
  // Progress is written at once: a crash, a kill or the system ending the app must not lose it.
  return prefs.Flush();
}

bool LocalPlayer::LevelAvailable(int level) const {
  if (!playerData || level < 0 || level >= static_cast<int>(playerData->levelProgress.size())) return false;
  return playerData->levelProgress[static_cast<std::size_t>(level)] != -1;
}

bool LocalPlayer::RecordCompletion(int level, int cookies, int levelCount) {
  if (!playerData || level < 0 || level >= static_cast<int>(playerData->levelProgress.size())) return false;
  std::vector<int>& progress = playerData->levelProgress;
  bool changed = false;
  // Finishing level 3 with 5 cookies opens level 4 (−1 becomes 0) and lifts entry 3 to 5 if it was
  // lower. Level 11 of 12 opens nothing.
  const auto next = static_cast<std::size_t>(level) + 1;
  // Only a locked entry is touched, so the best count of a level already open is not reset to 0.
  if (level < levelCount - 1 && next < progress.size() && progress[next] == -1) {
    progress[next] = 0;
    changed = true;
  }
  if (int& best = progress[static_cast<std::size_t>(level)]; best < cookies) {
    best = cookies;
    changed = true;
  }
  // An unchanged record skips the write. If the save fails, the held record still keeps the new
  // values.
  return changed && SavePlayerData();
}

}  // namespace cr
