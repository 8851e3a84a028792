#include "game/register.h"

#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/camera/camera_types.h"
#include "engine/core/layers.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/ui_types.h"
#include "game/flow/game_localization.h"
#include "game/flow/results_and_music_types.h"
#include "game/flow/start_scene_contorller.h"
#include "game/flow/transition_scene_manager.h"
#include "game/level/achievement_manager.h"
#include "game/level/collectible_meteor_camera_types.h"
#include "game/level/game_manager.h"
#include "game/level/hud_and_hero_types.h"
#include "game/level/shared_data.h"
#include "game/mechanisms/city_elevator/city_elevator_types.h"
#include "game/mechanisms/interactable_types.h"
#include "game/vehicle/vehicle_types.h"

namespace cr {

void RegisterGameTypes(TypeRegistry& registry) {
  Layers::Define(kLayerHero, "Hero");
  Layers::Define(kLayerTrack, "Track");
  Layers::Define(kLayerInteractable, "Interactable");
  // Scenery behind the vehicle stays on "Default"; what must pass in front of it (elevator walls) goes on "Vehicle".
  SortingLayers::Define({"Default", "Vehicle"});
  RegisterVehicleTypes(registry);
  RegisterHudAndHeroTypes(registry);
  RegisterResultsAndMusicTypes(registry);
  RegisterCityElevatorTypes(registry);
  RegisterCollectibleMeteorCameraTypes(registry);
  RegisterInteractableTypes(registry);

  registry.RegisterEnum<SceneTransitionStates>(
      {"SceneTransitionStartState", "SceneTransitionMidState", "SceneTransitionOutState", "SceneTransitionEndState"});
  registry.Register<TransitionSceneManager>("TransitionSceneManager")
      .Field("fadePanel", &TransitionSceneManager::fadePanel)
      .Method("TransitionToScene", &TransitionSceneManager::TransitionToScene);
  registry.Register<GameLocalization>("GameLocalization").Field("table", &GameLocalization::table);
  registry.Register<StartSceneContorller>("StartSceneContorller")
      .Field("gameLocalization", &StartSceneContorller::gameLocalization)
      .Method("LoadConfig", &StartSceneContorller::LoadConfig)
      .Method("PrepareNextScene", &StartSceneContorller::PrepareNextScene);
  registry.Register<SharedData>("SharedData");
  registry.Register<GameManager>("GameManager")
      .Method("GameStart", &GameManager::GameStart)
      .Method("GameEnd", &GameManager::GameEnd)
      .Method("LoadLevelEndScene", &GameManager::LoadLevelEndScene)
      .Method("Pause", &GameManager::Pause)
      .Method("Resume", &GameManager::Resume)
      .Method("Restart", &GameManager::Restart)
      .Method("Quit", &GameManager::Quit)
      .Method("HUDCompletedGroundTips", &GameManager::HUDCompletedGroundTips)
      .Method("HUDCompletedArealTips", &GameManager::HUDCompletedArealTips)
      .Method("HeroCompletedCollectibleTips", &GameManager::HeroCompletedCollectibleTips)
      .Method("TriggerCinematics", &GameManager::TriggerCinematics)
      .Method("CinematicsCompleted", &GameManager::CinematicsCompleted);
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
  RegisterRenderTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterCameraTypes(registry);
  RegisterUiTypes(registry);
  RegisterAudioTypes(registry);
  RegisterAnimTypes(registry);
  RegisterGameTypes(registry);
}

void SetupGameLayers() { SetupVehicleLayers(); }

}  // namespace cr
