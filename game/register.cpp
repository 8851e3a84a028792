#include "game/register.h"

#include "engine/core/layers.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_types.h"
#include "game/flow/game_localization.h"
#include "game/flow/start_scene_contorller.h"
#include "game/flow/transition_scene_manager.h"
#include "game/level/achievement_manager.h"
#include "game/level/shared_data.h"

namespace cr {

void RegisterGameTypes(TypeRegistry& registry) {
  Layers::Define(kLayerHero, "Hero");
  Layers::Define(kLayerTrack, "Track");
  Layers::Define(kLayerInteractable, "Interactable");

  registry.RegisterEnum<SceneTransitionStates>({"SceneTransitionStartState", "SceneTransitionMidState",
                                                "SceneTransitionOutState", "SceneTransitionEndState"});
  registry.Register<TransitionSceneManager>("TransitionSceneManager")
      .Field("fadePanel", &TransitionSceneManager::fadePanel)
      .Method("TransitionToScene", &TransitionSceneManager::TransitionToScene);
  registry.Register<GameLocalization>("GameLocalization").Field("table", &GameLocalization::table);
  registry.Register<StartSceneContorller>("StartSceneContorller")
      .Field("gameLocalization", &StartSceneContorller::gameLocalization)
      .Method("LoadConfig", &StartSceneContorller::LoadConfig)
      .Method("PrepareNextScene", &StartSceneContorller::PrepareNextScene);
  registry.Register<SharedData>("SharedData");
  registry.Register<AchievementManager>("AchievementManager")
      .Method("UnlockNewbieRank", &AchievementManager::UnlockNewbieRank)
      .Method("UnlockJuniorRank", &AchievementManager::UnlockJuniorRank)
      .Method("UnlockSeniorRank", &AchievementManager::UnlockSeniorRank)
      .Method("UnlockHungerStrike", &AchievementManager::UnlockHungerStrike)
      .Method("UnlockFastRescueTeam", &AchievementManager::UnlockFastRescueTeam)
      .Method("UnlockTurtleRescueTeam", &AchievementManager::UnlockTurtleRescueTeam)
      .Method("UnlockRegistrationAchievement", &AchievementManager::UnlockRegistrationAchievement);
}

void RegisterAllTypes(TypeRegistry& registry) {
  RegisterUiTypes(registry);
  RegisterGameTypes(registry);
}

}  // namespace cr
