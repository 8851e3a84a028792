#include "game/common/local_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/services/preferences.h"
#include "tests/engine/services/killed_child.h"

namespace cr {
namespace {

class LocalPlayerTest : public ::testing::Test {
 protected:
  LocalPlayerTest() { Preferences::SetCurrent(Preferences::InMemory()); }
  ~LocalPlayerTest() override { Preferences::SetCurrent(nullptr); }
  static Preferences& Prefs() { return Preferences::Current(); }
};

TEST_F(LocalPlayerTest, AnEmptyStoreHasNoRecordAndNothingToSave) {
  LocalPlayer player;
  EXPECT_FALSE(player.LoadPlayerData());
  EXPECT_FALSE(player.Load());
  EXPECT_EQ(player.GetPlayerData(), nullptr);
  EXPECT_FALSE(player.Save());
  EXPECT_FALSE(Prefs().HasKey("lvl0"));
}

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
  for (const char* flag : {"gcflag", "collflag", "fgflag"}) EXPECT_EQ(Prefs().GetInt(flag, 7), 0);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(Prefs().HasKey("lvl" + std::to_string(i)));

  LocalPlayer other;
  ASSERT_TRUE(other.Load());
  EXPECT_EQ(other.GetPlayerData()->levelProgress, (std::vector<int>{0, -1, -1, 2, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(other.GetPlayerData()->seenAirControlsTip);
  EXPECT_TRUE(other.LevelAvailable(3));
  EXPECT_FALSE(other.LevelAvailable(4));
  EXPECT_FALSE(other.LevelAvailable(12));
  EXPECT_FALSE(other.LevelAvailable(-1));
}

TEST_F(LocalPlayerTest, ForeignValuesReadAsFalseOrUnlocked) {
  Prefs().SetString("id", "x");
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
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("cr-player-" + std::to_string(::getpid()) + ".db");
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
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

}  // namespace
}  // namespace cr
