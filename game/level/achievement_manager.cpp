/*
 * Gives the achievement manager a life beyond its scene and lets gameplay find it; an unlock ends
 * in a log line and stores nothing. Instance searches the loaded objects on each call, so a scene
 * holding the manager must have been loaded before.
 */
#include "game/level/achievement_manager.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace cr {

AchievementManager& AchievementManager::Instance() {
  auto* manager = Runtime::Current().FindObjectOfType<AchievementManager>();
  if (!manager) throw std::runtime_error("Achievements manager not present");
  return *manager;
}

void AchievementManager::UnlockAchievementWithName(const std::string& name) {
  Log::Info("Unlocked " + name + " achievement");
}

void AchievementManager::OnCreate() {
  // Returning here keeps a discarded copy from being marked to survive scene loads.
  if (Runtime::Current().DiscardSecondCopy(*this)) return;
  DontDestroyOnLoad(gameObject());
}

void AchievementManager::Bind(TypeBuilder<AchievementManager>& type) {
  CR_METHODS(type, UnlockNewbieRank, UnlockJuniorRank, UnlockSeniorRank, UnlockHungerStrike, UnlockFastRescueTeam,
             UnlockTurtleRescueTeam, UnlockRegistrationAchievement);
}

}  // namespace cr
