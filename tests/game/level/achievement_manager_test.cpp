/*
 * Checks that asking for the achievement manager without one in the scene throws, and that its
 * unlock methods each write one log line with the achievement's name.
 */
#include "game/level/achievement_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game_fixture.h"

namespace cr::testing {
namespace {

class AchievementTest : public GameTest {};

TEST_F(AchievementTest, InstanceNeedsTheManager) {
  try {
    AchievementManager::Instance();
    // Reached when nothing was thrown. An exception of another type is not caught here and fails
    // the test as well.
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Achievements manager not present");
  }
}

TEST_F(AchievementTest, EachUnlockWritesOneLineWithItsName) {
  GameObject::Create("Achievements").AddComponent<AchievementManager>();
  AchievementManager& m = AchievementManager::Instance();
  // Pairs member function pointers with the expected names, so a method that logs another
  // achievement's name is caught.
  const std::pair<void (AchievementManager::*)(), const char*> rows[] = {
      {&AchievementManager::UnlockNewbieRank, "achievement_newbie_rank"},
      {&AchievementManager::UnlockJuniorRank, "achievement_junior_rank"},
      {&AchievementManager::UnlockSeniorRank, "achievement_senior_rank"},
      {&AchievementManager::UnlockHungerStrike, "achievement_hunger_strike"},
      {&AchievementManager::UnlockFastRescueTeam, "achievement_fast_rescue_team"},
      {&AchievementManager::UnlockTurtleRescueTeam, "achievement_turtle_rescue_team"},
      {&AchievementManager::UnlockRegistrationAchievement, "achievement_official_officer"},
  };
  for (const auto& [unlock, name] : rows) {
    // A new capture for each row limits the count to the lines of that one call.
    LogCapture log;
    (m.*unlock)();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, std::string("Unlocked ") + name + " achievement");
  }
}

}  // namespace
}  // namespace cr::testing
