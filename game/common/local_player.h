#pragma once
#include <optional>

#include "game/common/player_data.h"

namespace cr {

/// Loads and saves the progress record under its fixed preference keys ("id", "gcflag",
/// "acflag", "collflag", "fgflag", "lvl0".."lvl11"). Progress is only ever gained: a save keeps the
/// larger of each level's stored and held entries (its best cookie count; −1, locked, is the
/// smallest), a flag stored as set, and the identifier stored first, so that a record loaded
/// before another scene or another game on the same data folder saved loses none of that.
class LocalPlayer {
 public:
  /// The stored record, or none when the store has no "id".
  std::optional<PlayerData> LoadPlayerData() const;
  /// Loads into this store; false when no record exists.
  bool Load();
  /// Writes all 17 keys of the held record and flushes the store; false when none is held (nothing
  /// is written) or the flush failed (the keys stay pending).
  bool SavePlayerData() const;
  bool Save() const { return SavePlayerData(); }
  /// The held record, or null before a load found one.
  PlayerData* GetPlayerData() { return playerData ? &*playerData : nullptr; }
  void SetPlayerData(PlayerData data) { playerData = std::move(data); }
  /// True when the level's entry is not −1; false for numbers outside 0..11.
  bool LevelAvailable(int level) const;
  /// A completed level in the held record: its best cookie count rises to `cookies` and the next
  /// level, when `level` is not the last of `levelCount`, unlocks; saved when that changed anything.
  /// False when nothing was saved (no change, no record, a level outside the record).
  bool RecordCompletion(int level, int cookies, int levelCount = PlayerData::kLevelCount);

 private:
  std::optional<PlayerData> playerData;
};

}  // namespace cr
