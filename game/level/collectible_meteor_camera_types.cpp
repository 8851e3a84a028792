/*
 * Registers the collectible, camera and meteor types under text names, with the fields and methods
 * that can be reached by those names. The strings are separate from the C++ identifiers, so
 * renaming a member does not change its registered name.
 */
#include "game/level/collectible_meteor_camera_types.h"

#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "game/level/attention_grabber.h"
#include "game/level/camera_target_director.h"
#include "game/level/collectible.h"
#include "game/level/collectible_hero_trigger.h"
#include "game/level/game_manager.h"
#include "game/level/level_cinematics_handler.h"
#include "game/mechanisms/interactable_object_meta_data.h"
#include "game/vehicle/enemy_spawner.h"
#include "game/vehicle/meteor.h"

namespace cr {

void RegisterCollectibleMeteorCameraTypes(TypeRegistry& registry) {
  // The same field and method are listed in Collectible::Bind, so a change to one list concerns
  // the other.
  registry.Register<Collectible>("Collectible")
      .Field("animator", &Collectible::animator)
      .Method("CollectedAnimationComplete", &Collectible::CollectedAnimationComplete);
  // No field is registered: the manager comes from SetGameManager.
  registry.Register<CollectibleHeroTrigger>("CollectibleHeroTrigger");
  registry.Register<AttentionGrabber>("AttentionGrabber");

  // Only names are given, without values, so their order has to match the enumerators.
  registry.RegisterEnum<DirectorMode>({"enable", "disable"});
  // hasTriggered and gameManager are run-time state and stay out.
  registry.Register<CameraTargetDirector>("CameraTargetDirector")
      .Field("targetsToFocus", &CameraTargetDirector::targetsToFocus)
      .Field("mode", &CameraTargetDirector::mode);
  // Here gameManager is a registered field, unlike in CameraTargetDirector, which looks it up in
  // OnCreate.
  registry.Register<LevelCinematicsHandler>("LevelCinematicsHandler")
      .Field("gameManager", &LevelCinematicsHandler::gameManager)
      .Field("triggers", &LevelCinematicsHandler::triggers)
      .Field("targets", &LevelCinematicsHandler::targets)
      .Method("DidReceiveTriggerWithParams", &LevelCinematicsHandler::DidReceiveTriggerWithParams);

  registry.RegisterEnum<MeteorState>({"Idle", "Attacking", "HasHit", "PostAttacking", "HasFinished"});
  // This type and Meteor register methods only.
  registry.Register<EnemySpawner>("EnemySpawner")
      .Method("PopulateEnemyCache", &EnemySpawner::PopulateEnemyCache)
      .Method("FollowTarget", &EnemySpawner::FollowTarget)
      .Method("SpawnEnemy", &EnemySpawner::SpawnEnemy)
      .Method("EditorSpawnEnemy", &EnemySpawner::EditorSpawnEnemy)
      .Method("EditorPopulateEnemyCache", &EnemySpawner::EditorPopulateEnemyCache);
  registry.Register<Meteor>("Meteor")
      .Method("Recycle", &Meteor::Recycle)
      .Method("AttackPointFromEditor", &Meteor::AttackPointFromEditor);
}

}  // namespace cr
