#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/services/preferences.h"
#include "game/common/local_player.h"
#include "game/level/game_manager.h"
#include "game_fixture.h"

namespace cr::testing {
namespace {

using LevelResultTest = GameTest;

// The win is kept as the level ends, not only by the results screen a second later: a results
// scene that cannot load must not lose it.
TEST_F(LevelResultTest, AWinIsSavedBeforeTheResultsSceneLoads) {
  LocalPlayer player;
  PlayerData record;
  record.identifier = "x";
  player.SetPlayerData(record);
  ASSERT_TRUE(player.SavePlayerData());
  runtime->LoadScene("0");
  auto* manager = runtime->FindObjectOfType<GameManager>();
  ASSERT_NE(manager, nullptr);
  RunUntil([] { return false; }, 2);
  manager->collectedCookies = 2;
  manager->GameEnd();
  EXPECT_EQ(runtime->FindScene("LevelEnd"), nullptr);
  EXPECT_EQ(Preferences::Current().GetInt("lvl0"), 2);
  EXPECT_EQ(Preferences::Current().GetInt("lvl1"), 0);
  EXPECT_EQ(Preferences::Current().GetInt("lvl2"), -1);
}

}  // namespace
}  // namespace cr::testing
