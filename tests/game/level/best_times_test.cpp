/*
 * Checks how a level's best time is recorded and read back, how a store without such times loads,
 * and which medal a step count earns. The best time cases work through the current Preferences
 * store, which they replace with one in memory or on a temporary file and set back to null at the
 * end, so their keys never reach a later test. The medal cases compare plain limits: some set by
 * hand, some taken from the level scenes.
 */
#include "game/level/best_times.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/services/preferences.h"
#include "game/common/local_player.h"
#include "game/level/level_medals.h"
#include "game_fixture.h"

namespace cr {
namespace {

class BestTimesTest : public ::testing::Test {
 protected:
  BestTimesTest() { Preferences::SetCurrent(Preferences::InMemory()); }
  ~BestTimesTest() override { Preferences::SetCurrent(nullptr); }
};

TEST_F(BestTimesTest, AFinishedRunsTimeIsKeptOnlyWhenItIsBetter) {
  const struct {
    const char* what;
    int stored;  // 0: no key
    int run;
    bool kept;
    int after;
  } rows[] = {
      {"the first finish", 0, 2463, true, 2463},
      {"a better run", 2463, 2400, true, 2400},
      {"a slower run", 2400, 2500, false, 2400},
      {"as fast as the best", 2400, 2400, false, 2400},
      {"a stored time of nothing is no best", -5, 3000, true, 3000},
      {"no time at all is no run", 2400, 0, false, 2400},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Preferences::Current().DeleteAll();
    // The key is written directly rather than through Record, which pins its name and lets a row
    // plant a value such as -5. With 2463 stored, a run of 2400 returns true and replaces it; a
    // second 2400 returns false, since a tie is not better.
    if (row.stored != 0) Preferences::Current().SetInt("besttime4", row.stored);
    EXPECT_EQ(BestTimes::Record(4, row.run), row.kept);
    EXPECT_EQ(BestTimes::Get(4).value_or(0), row.after);
  }
  EXPECT_FALSE(BestTimes::Record(12, 100)) << "there is no level 12";
  EXPECT_FALSE(BestTimes::Get(-1).has_value());
}

TEST_F(BestTimesTest, AStoreFromBeforeBestTimesLoadsWithNoBestYet) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("cr-old-store-" + std::to_string(::getpid()) + ".db");
  {
    // What a game without best times left: the progress record's keys only.
    auto old = Preferences::Open(file);
    old->SetString("id", "f00dfeed-0000-4000-8000-000000000000");
    old->SetInt("gcflag", 1);
    for (int level = 0; level < PlayerData::kLevelCount; ++level)
      old->SetInt("lvl" + std::to_string(level), level < 3 ? 2 : -1);
  }
  // The writing handle went out of scope with the block above, so what loads here comes from the
  // file.
  Preferences::SetCurrent(Preferences::Open(file));
  LocalPlayer player;
  ASSERT_TRUE(player.Load());
  EXPECT_EQ(player.GetPlayerData()->levelProgress[2], 2);
  for (int level = 0; level < PlayerData::kLevelCount; ++level) EXPECT_FALSE(BestTimes::Get(level)) << level;
  // A time joins the record beside the cookie counts, which stay as they were.
  EXPECT_TRUE(BestTimes::Record(1, 3000));
  // The argument is evaluated first, so this handle opens while the earlier one is still current:
  // the new time must already be readable from the file.
  Preferences::SetCurrent(Preferences::Open(file));
  EXPECT_EQ(BestTimes::Get(1), 3000);
  EXPECT_EQ(Preferences::Current().GetInt("lvl1"), 2);
  // The store is let go before its database file and SQLite's two side files are deleted.
  Preferences::SetCurrent(nullptr);
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

TEST(LevelMedals, ATimeEarnsTheBestMedalItIsWithin) {
  LevelMedals medals;
  medals.gold = 40;
  medals.silver = 50;
  medals.bronze = 60;
  // Limits are in seconds and runs in steps, 60 to the second. A limit is inclusive: 40 * 60 =
  // 2400 steps is still gold, 2401 is silver.
  const std::pair<int, Medal> rows[] = {
      {1, Medal::Gold},         {40 * 60, Medal::Gold},   {40 * 60 + 1, Medal::Silver},
      {50 * 60, Medal::Silver}, {60 * 60, Medal::Bronze}, {60 * 60 + 1, Medal::None},
  };
  for (const auto& [steps, medal] : rows) EXPECT_EQ(medals.For(steps), medal) << steps;
  LevelMedals none;
  EXPECT_EQ(none.For(1), Medal::None) << "a level without medal times gives none";
}

class LevelMedalsTest : public testing::GameTest {};

TEST_F(LevelMedalsTest, EveryLevelsMedalTimesReadFromItsFileAreThoseItLoadsWith) {
  for (int level = 0; level < PlayerData::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    const auto objects = runtime->loader().BuildScene(std::to_string(level));
    const LevelMedals* loaded = nullptr;
    for (const auto& object : objects)
      if (object->CompareTag("GameController")) loaded = object->GetComponent<LevelMedals>();
    ASSERT_NE(loaded, nullptr) << "each level's GameController holds its medal times";
    const LevelMedals& read = LevelMedals::OfLevel(level);
    EXPECT_EQ(read.gold, loaded->gold);
    EXPECT_EQ(read.silver, loaded->silver);
    EXPECT_EQ(read.bronze, loaded->bronze);
    // The limits must rise strictly, because with two equal ones the lesser medal could never be
    // earned.
    EXPECT_GT(read.gold, 0);
    EXPECT_LT(read.gold, read.silver);
    EXPECT_LT(read.silver, read.bronze);
  }
}

}  // namespace
}  // namespace cr
