/*
 * Checks how a player's record is kept: LocalPlayer holds a copy in memory, and saving merges it
 * key by key into the current Preferences store. Because a copy may be older than what is stored,
 * the merges keep the larger progress, set flags and the first identifier. Simple cases use a
 * store in memory, while durability and two games at once use a real file and child processes. The
 * current store is global, so tests install their own and clear it at the end.
 */
#include "game/common/local_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/services/preferences.h"
#include "game/common/progress_merges.h"
#include "tests/engine/services/killed_child.h"
#include "tests/engine/services/temp_folder.h"

namespace cr {
namespace {

class LocalPlayerTest : public ::testing::Test {
 protected:
  // A fresh store in memory for each test, so no test sees another's keys or touches the disk.
  LocalPlayerTest() { Preferences::SetCurrent(Preferences::InMemory()); }
  ~LocalPlayerTest() override { Preferences::SetCurrent(nullptr); }
  static Preferences& Prefs() { return Preferences::Current(); }
};

TEST_F(LocalPlayerTest, AnEmptyStoreHasNoRecordAndNothingToSave) {
  LocalPlayer player;
  EXPECT_FALSE(player.LoadPlayerData());
  EXPECT_FALSE(player.Load());
  EXPECT_EQ(player.GetPlayerData(), nullptr);
  // With no record set, saving reports false and writes no keys, so an empty store is not filled
  // with defaults.
  EXPECT_FALSE(player.Save());
  EXPECT_FALSE(Prefs().HasKey("lvl0"));
}

// The seventeen keys are the identifier, four flags and twelve levels.
TEST_F(LocalPlayerTest, SavingWritesAllSeventeenKeysAndLoadingReadsThemBack) {
  LocalPlayer player;
  PlayerData record;
  record.identifier = "abc";
  record.seenAirControlsTip = true;
  record.levelProgress[3] = 2;
  player.SetPlayerData(record);
  EXPECT_TRUE(player.SavePlayerData());
  EXPECT_EQ(Prefs().GetString("id"), "abc");
  EXPECT_EQ(Prefs().GetInt("acflag"), 1);
  // The fallback of 7 tells a stored 0 from a missing key, which would read as 7.
  for (const char* flag : {"gcflag", "collflag", "fgflag"}) EXPECT_EQ(Prefs().GetInt(flag, 7), 0);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(Prefs().HasKey("lvl" + std::to_string(i)));

  LocalPlayer other;
  ASSERT_TRUE(other.Load());
  // A new record has level 0 open with no cookies and the others locked: -1 is locked, 0 or more
  // is unlocked with that many cookies. Only index 3 was changed, to 2.
  EXPECT_EQ(other.GetPlayerData()->levelProgress, (std::vector<int>{0, -1, -1, 2, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(other.GetPlayerData()->seenAirControlsTip);
  EXPECT_TRUE(other.LevelAvailable(3));
  EXPECT_FALSE(other.LevelAvailable(4));
  // Indexes outside 0 to 11 count as not available.
  EXPECT_FALSE(other.LevelAvailable(12));
  EXPECT_FALSE(other.LevelAvailable(-1));
}

TEST_F(LocalPlayerTest, ForeignValuesReadAsFalseOrUnlocked) {
  Prefs().SetString("id", "x");
  // Only 1 means true for a flag, so 2 reads as false.
  Prefs().SetInt("gcflag", 2);
  Prefs().SetInt("lvl4", -1);
  LocalPlayer player;
  ASSERT_TRUE(player.Load());
  EXPECT_FALSE(player.GetPlayerData()->seenGroundControlsTip);
  EXPECT_EQ(player.GetPlayerData()->levelProgress[5], 0) << "a missing level key is unlocked with no cookies";
  EXPECT_EQ(player.GetPlayerData()->levelProgress[4], -1);
  player.Save();
  EXPECT_EQ(Prefs().GetInt("gcflag"), 0) << "written back as 0";
}

// Progress earned on the results screen is written at once: a kill right after it keeps it.
TEST(LocalPlayerDurability, SavedProgressSurvivesTheProcessBeingKilled) {
  // The process id in the name keeps test runs going on at the same time out of each other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("cr-player-" + std::to_string(::getpid()) + ".db");
  // The child is killed after it answers, so nothing it would do on a normal exit can help: the
  // record must already be in the file when SavePlayerData returns.
  const char verdict = RunThenKill([&] {
    Log::SetEcho(false);
    Preferences::SetCurrent(Preferences::Open(file));
    LocalPlayer player;
    PlayerData record;
    record.identifier = "kept";
    record.levelProgress[0] = 3;
    record.levelProgress[1] = 0;
    player.SetPlayerData(record);
    return player.SavePlayerData() ? 'y' : 'n';
  });
  ASSERT_NE(verdict, 0) << "the child died before saving";
  EXPECT_EQ(verdict, 'y');

  Preferences::SetCurrent(Preferences::Open(file));
  LocalPlayer player;
  ASSERT_TRUE(player.Load());
  EXPECT_EQ(player.GetPlayerData()->identifier, "kept");
  EXPECT_EQ(player.GetPlayerData()->levelProgress[0], 3);
  EXPECT_TRUE(player.LevelAvailable(1));
  Preferences::SetCurrent(nullptr);
  // The -wal and -shm files are SQLite's companions to the database and can be left behind by a
  // killed process.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

// Another game on the same data folder finishes level 0 while this one plays with the record it
// loaded before: this one's save keeps the other's cookies and unlock, and this one's tip flag.
TEST(LocalPlayerTwoGames, ASaveKeepsWhatTheOtherGameEarnedMeanwhile) {
  TempFolder folder;
  const std::filesystem::path file = folder / "preferences.db";
  {
    Preferences::SetCurrent(Preferences::Open(file));
    LocalPlayer first;
    PlayerData record;
    record.identifier = "first";
    first.SetPlayerData(record);
    ASSERT_TRUE(first.SavePlayerData());
    Preferences::SetCurrent(nullptr);
  }
  // Opened before the child saves, so this store holds the older values; opening it later would
  // leave nothing to merge.
  auto thisGame = Preferences::Open(file);
  // The child plays the other game with its own store and reports through its exit code: 0 only if
  // it both loaded and saved.
  const int other = RunInChild([&] {
    Log::SetEcho(false);
    Preferences::SetCurrent(Preferences::Open(file));
    LocalPlayer player;
    if (!player.Load()) return 1;
    player.GetPlayerData()->levelProgress[0] = 3;
    player.GetPlayerData()->levelProgress[1] = 0;
    player.GetPlayerData()->seenCollectiblesTip = true;
    const bool saved = player.SavePlayerData();
    Preferences::SetCurrent(nullptr);
    return saved ? 0 : 1;
  });
  ASSERT_EQ(other, 0);

  Preferences::SetCurrent(std::move(thisGame));
  LocalPlayer player;
  ASSERT_TRUE(player.Load());
  EXPECT_EQ(player.GetPlayerData()->levelProgress[0], 0) << "loaded before the other game's save";
  // This copy still has 0 for level 0, -1 for level 1 and no collectibles tip. Saved as it is, it
  // would wipe out what the child stored.
  player.GetPlayerData()->seenGroundControlsTip = true;
  ASSERT_TRUE(player.SavePlayerData());
  const auto reopened = Preferences::Open(file);
  // Checks both this game's store and a fresh reading of the file: the merged values must reach
  // memory as well as disk. For lvl0 that is the larger of 3 and 0, for lvl1 of 0 and -1.
  for (const Preferences* prefs : {&Preferences::Current(), reopened.get()}) {
    EXPECT_EQ(prefs->GetInt("lvl0"), 3);
    EXPECT_EQ(prefs->GetInt("lvl1"), 0) << "level 1 stays unlocked";
    EXPECT_EQ(prefs->GetInt("lvl2"), -1);
    EXPECT_EQ(prefs->GetInt("gcflag"), 1);
    EXPECT_EQ(prefs->GetInt("collflag"), 1);
  }
  Preferences::SetCurrent(nullptr);
}

TEST(LocalPlayerTwoGames, TwoFirstLaunchesKeepTheIdentifierStoredFirst) {
  TempFolder folder;
  const std::filesystem::path file = folder / "preferences.db";
  const auto saveNew = [](const char* identifier) {
    LocalPlayer player;
    PlayerData record;
    record.identifier = identifier;
    player.SetPlayerData(record);
    return player.SavePlayerData();
  };
  // Opened while the file has no identifier yet, so this game cannot know of the one the child is
  // about to store.
  auto thisGame = Preferences::Open(file);
  ASSERT_EQ(RunInChild([&] {
              Log::SetEcho(false);
              Preferences::SetCurrent(Preferences::Open(file));
              const bool saved = saveNew("first");
              Preferences::SetCurrent(nullptr);
              return saved ? 0 : 1;
            }),
            0);
  Preferences::SetCurrent(std::move(thisGame));
  // The save succeeds even though its own identifier gives way to the stored one.
  ASSERT_TRUE(saveNew("second"));
  EXPECT_EQ(Preferences::Current().GetString("id"), "first");
  EXPECT_EQ(Preferences::Open(file)->GetString("id"), "first");
  Preferences::SetCurrent(nullptr);
}

// The game manager loads its copy as the level starts; the results screen saves a win, then the
// level's copy is saved again (a tip seen): the win stays.
TEST_F(LocalPlayerTest, ACopyLoadedBeforeAnotherSaveLowersNothing) {
  Prefs().SetString("id", "x");
  LocalPlayer level;
  ASSERT_TRUE(level.Load());
  LocalPlayer results;
  ASSERT_TRUE(results.Load());
  results.GetPlayerData()->levelProgress[0] = 2;
  results.GetPlayerData()->levelProgress[1] = 0;
  results.GetPlayerData()->finishedGame = true;
  ASSERT_TRUE(results.SavePlayerData());
  level.GetPlayerData()->seenAirControlsTip = true;
  // The level's copy still holds 0 for level 0 and an unset finished flag; the merge keeps the
  // stored 2 and 1 and adds the new tip flag.
  ASSERT_TRUE(level.SavePlayerData());
  EXPECT_EQ(Prefs().GetInt("lvl0"), 2);
  EXPECT_EQ(Prefs().GetInt("lvl1"), 0);
  EXPECT_EQ(Prefs().GetInt("fgflag"), 1);
  EXPECT_EQ(Prefs().GetInt("acflag"), 1);
}

TEST(ProgressMerges, ProgressIsOnlyEverGained) {
  using Value = Preferences::Value;
  // One call of a merge: the value in the store, the value being saved and the result. Values can
  // be numbers or text, so a merge must also cope with the wrong kind.
  struct Row {
    const char* what;
    Preferences::Merge merge;
    Value stored;
    Value mine;
    Value expected;
  };
  const Row kRows[] = {
      {"a stored best stays", KeepLarger, 3, 0, 3},
      {"a better run is kept", KeepLarger, 1, 2, 2},
      {"an unlock stays", KeepLarger, 0, -1, 0},
      {"text is replaced", KeepLarger, "x", 1, 1},
      {"a set flag stays", KeepFlag, 1, 0, 1},
      {"a flag is set", KeepFlag, 0, 1, 1},
      {"a foreign flag is cleared", KeepFlag, 2, 0, 0},
      {"the first identifier stays", KeepStored, "first", "second", "first"},
      {"a launch more", CountOneMore, 6, 6, 7},
      {"the count stops at the largest int", CountOneMore, INT_MAX, INT_MAX, INT_MAX},
      {"a count over text starts anew", CountOneMore, "x", 1, 1},
  };
  // The stored value goes first. CountOneMore builds on it, so 6 gives 7, while INT_MAX stays as
  // it is because one more would overflow.
  for (const Row& row : kRows) EXPECT_EQ(row.merge(row.stored, row.mine), row.expected) << row.what;
}

TEST_F(LocalPlayerTest, ACompletionRaisesTheBestAndUnlocksTheNextLevel) {
  LocalPlayer player;
  EXPECT_FALSE(player.RecordCompletion(0, 3)) << "no record";
  PlayerData record;
  record.identifier = "x";
  player.SetPlayerData(record);
  // Returns whether the record changed. Level 0 rises from 0 to 2 and level 1 from -1 to 0, and
  // both are in the store without a separate save.
  EXPECT_TRUE(player.RecordCompletion(0, 2));
  EXPECT_EQ(Prefs().GetInt("lvl0"), 2);
  EXPECT_EQ(Prefs().GetInt("lvl1"), 0);
  EXPECT_FALSE(player.RecordCompletion(0, 1)) << "a worse run changes nothing";
  EXPECT_EQ(Prefs().GetInt("lvl0"), 2);
  // Index 11 is the last, so its best rises from -1 to 1 and there is nothing further to unlock.
  EXPECT_TRUE(player.RecordCompletion(11, 1));
  EXPECT_EQ(player.GetPlayerData()->levelProgress[11], 1) << "the last level has no next one";
  EXPECT_FALSE(player.RecordCompletion(12, 3));
  EXPECT_FALSE(player.RecordCompletion(-1, 3));
}

}  // namespace
}  // namespace cr
