#pragma once
#include <string>

#include "engine/core/component.h"

namespace cr {

/// The facade through which gameplay unlocks achievements; for now each unlock is a debug-log line.
/// It survives scene loads; a second copy removes itself.
class AchievementManager : public Component {
 public:
  CR_COMPONENT(AchievementManager, Component);

  /// The loaded manager; throws "Achievements manager not present" when there is none.
  static AchievementManager& Instance();

  void UnlockAchievementWithName(const std::string& name);
  void UnlockNewbieRank() { UnlockAchievementWithName("achievement_newbie_rank"); }
  void UnlockJuniorRank() { UnlockAchievementWithName("achievement_junior_rank"); }
  void UnlockSeniorRank() { UnlockAchievementWithName("achievement_senior_rank"); }
  void UnlockHungerStrike() { UnlockAchievementWithName("achievement_hunger_strike"); }
  void UnlockFastRescueTeam() { UnlockAchievementWithName("achievement_fast_rescue_team"); }
  void UnlockTurtleRescueTeam() { UnlockAchievementWithName("achievement_turtle_rescue_team"); }
  void UnlockRegistrationAchievement() { UnlockAchievementWithName("achievement_official_officer"); }

  void OnCreate() override;
};

}  // namespace cr
