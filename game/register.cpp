/*
 * Fills a TypeRegistry with the component types, structs and enums that scenes may refer to.
 * RegisterAllTypes is the full entry point: it calls the engine modules' registration functions
 * one by one and then RegisterGameTypes, which adds the game's own types section by section. Some
 * types are added with a group name, which lets tools pick out the objects that carry them. No
 * state is kept here; everything goes into the registry passed in.
 */
#include "game/register.h"

#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/camera/camera_types.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/terrain/terrain_types.h"
#include "engine/ui/ui_types.h"
#include "game/common/audio_manager.h"
#include "game/common/binding_row.h"
#include "game/common/key_hint.h"
#include "game/common/right_to_left_mirror.h"
#include "game/common/settings_panel.h"
#include "game/common/shared_data.h"
#include "game/common/transition_scene_manager.h"
#include "game/flow/campaign_total.h"
#include "game/flow/cookie_row.h"
#include "game/flow/credits_scene_controller.h"
#include "game/flow/game_localization.h"
#include "game/flow/intro_frame9_camera_dolly_controller.h"
#include "game/flow/intro_frame9_transition_controller.h"
#include "game/flow/intro_frame_controller.h"
#include "game/flow/intro_scene_controller.h"
#include "game/flow/level_end_times.h"
#include "game/flow/level_end_view_controller.h"
#include "game/flow/level_icon_record.h"
#include "game/flow/localized_label.h"
#include "game/flow/locked_level_notice.h"
#include "game/flow/main_menu_scene_controller.h"
#include "game/flow/outro_camera_controller.h"
#include "game/flow/outro_orientation_camera_adjuster.h"
#include "game/flow/outro_rocket_controller.h"
#include "game/flow/start_scene_contorller.h"
#include "game/flow/touch_scroll_camera.h"
#include "game/level/achievement_manager.h"
#include "game/level/attention_grabber.h"
#include "game/level/camera_target_director.h"
#include "game/level/collectible.h"
#include "game/level/collectible_hero_trigger.h"
#include "game/level/game_manager.h"
#include "game/level/ghost_runner.h"
#include "game/level/hud.h"
#include "game/level/level_cinematics_handler.h"
#include "game/level/level_medals.h"
#include "game/level/level_probes.h"
#include "game/level/split_label.h"
#include "game/level/tips_manager.h"
#include "game/level/touch_remote_tutorial_controller.h"
#include "game/mechanisms/button_control.h"
#include "game/mechanisms/city_elevator/city_elevator_controller.h"
#include "game/mechanisms/city_welcome_banner_controller.h"
#include "game/mechanisms/cloud_controller.h"
#include "game/mechanisms/collapsible_trigger.h"
#include "game/mechanisms/collapsing_platform_controller.h"
#include "game/mechanisms/collision_disable_zone.h"
#include "game/mechanisms/elevator_controller.h"
#include "game/mechanisms/end_station_cotnroller.h"
#include "game/mechanisms/interactable_object_behavior.h"
#include "game/mechanisms/interactable_object_meta_data.h"
#include "game/mechanisms/level_end_rocket_controller.h"
#include "game/mechanisms/lever_control.h"
#include "game/mechanisms/manipulation_zone.h"
#include "game/mechanisms/motion_sound.h"
#include "game/mechanisms/moving_platform_controller.h"
#include "game/mechanisms/pivoting_bridge_trigger_handler.h"
#include "game/mechanisms/tracting_bridge_control.h"
#include "game/mechanisms/triggered_button_bridge.h"
#include "game/mechanisms/waterfall.h"
#include "game/vehicle/enemy_spawner.h"
#include "game/vehicle/fall_out_zone.h"
#include "game/vehicle/hero_controller.h"
#include "game/vehicle/hero_ragdoll.h"
#include "game/vehicle/impact_sound.h"
#include "game/vehicle/meteor.h"
#include "game/vehicle/meteor_impact.h"
#include "game/vehicle/meteor_shadow.h"
#include "game/vehicle/rover_pose_recorder.h"
#include "game/vehicle/vehicle_physics.h"
#include "game/vehicle/wheel_physics.h"

namespace cr {

// A new game component needs both its include above and an Add in the matching section here. These
// calls give just the type and sometimes a group; fields and methods are listed in the classes'
// own Bind functions, such as MovingPlatformController::Bind.
void RegisterGameTypes(TypeRegistry& registry) {
  // common: transitions, shared data, music, settings
  CR_ENUM(registry, SceneTransitionStates, SceneTransitionStartState, SceneTransitionMidState, SceneTransitionOutState,
          SceneTransitionEndState);
  // Here, as in the later sections, an enum is registered directly before the component that
  // follows it. Keep that order when adding one, so that the enum is already known when the
  // component is added.
  registry.Add<TransitionSceneManager>();
  registry.Add<SharedData>();
  registry.Add<AudioManager>();
  registry.Add<SettingsPanel>();
  registry.Add<RightToLeftMirror>();
  registry.Add<BindingRow>();

  // flow: start scene, results, map, intro, outro, credits
  registry.Add<CampaignTotal>();
  registry.Add<CookieRow>();
  registry.Add<LocalizedLabel>();
  registry.Add<KeyHint>();
  registry.Add<LockedLevelNotice>();
  registry.Add<LevelEndViewController>();
  registry.Add<LevelEndTimes>();
  registry.Add<LevelIconRecord>();
  registry.Add<GameLocalization>();
  registry.Add<StartSceneContorller>();
  registry.Add<TouchScrollCamera>();
  registry.Add<MainMenuSceneController>();
  registry.Add<IntroFrameController>();
  registry.Add<IntroSceneController>();
  registry.Add<IntroFrame9CameraDollyController>();
  registry.Add<IntroFrame9TransitionController>();
  registry.Add<OutroRocketController>();
  registry.Add<OutroCameraController>();
  registry.Add<OutroOrientationCameraAdjuster>();
  registry.Add<CreditsSceneController>();

  // level: game manager, HUD, cookies, camera direction, achievements, medals and the ghost
  registry.Add<HUD>();
  registry.Add<SplitLabel>();
  registry.Add<TipsManager>();
  registry.Add<TouchRemoteTutorialController>();
  registry.Add<Collectible>();
  registry.Add<CollectibleHeroTrigger>();
  registry.Add<AttentionGrabber>();
  // The macro takes the enum type first and then its enumerators, spelled exactly as in the code.
  CR_ENUM(registry, DirectorMode, enable, disable);
  registry.Add<CameraTargetDirector>();
  registry.Add<LevelCinematicsHandler>();
  registry.Add<GameManager>();
  registry.Add<GhostRunner>();
  registry.Add<LevelMedals>();
  registry.Add<AchievementManager>();
  registry.Add<ProbeOutcome>();
  registry.Add<LevelProbes>();

  // vehicle: drive, hero, meteors
  registry.Add<VehiclePhysics>();
  registry.Add<RoverPoseRecorder>();
  registry.Add<HeroController>();
  // HeroController::dropHero asks the ragdoll object for this component and, finding none, moves
  // the single rigid body instead, so a missing HeroRagdoll changes how the hero falls without
  // raising an error.
  registry.Add<HeroRagdoll>();
  registry.Add<EnemySpawner>();
  // Added without a group, although it is a trigger on the track, so tools that select by group
  // pass it over.
  registry.Add<FallOutZone>();
  // The enumerators are listed by hand: one added to stuckState must be added here too, or it
  // stays unregistered.
  CR_ENUM(registry, stuckState, free, stuck, shouldRestore, restoring);
  registry.Add<WheelPhysics>();
  CR_ENUM(registry, MeteorState, Idle, Attacking, HasHit, PostAttacking, HasFinished);
  // EnemySpawner creates meteors from a template during play and throws if the spawned object has
  // no Meteor, so the type matters even to a level whose scene places none itself.
  registry.Add<Meteor>();
  registry.Add<MeteorImpact>();
  registry.Add<MeteorShadow>();
  registry.Add<ImpactSound>();

  // mechanisms
  registry.Add<InteractableObjectMetaData>();
  // Level ends have a group of their own, so a tool asking for mechanisms does not get them.
  registry.Add<EndStationCotnroller>(kLevelEndGroup);
  // Deriving from EndStationCotnroller does not replace an entry of its own: the rocket is a
  // separate type with an extra field, and its group is stated again here.
  registry.Add<LevelEndRocketController>(kLevelEndGroup);
  registry.Add<InteractableObjectBehavior>();
  // The mechanism group marks what the player works or rides. Choose it for a new type by that
  // rule, not by the folder its header lies in, since several types from the same folder go
  // without it.
  registry.Add<ButtonControl>(kMechanismGroup);
  registry.Add<LeverControl>(kMechanismGroup);
  registry.Add<ManipulationZone>(kMechanismGroup);
  registry.Add<MovingPlatformController>(kMechanismGroup);
  // No group: it adds sound to an object that moves, and is not itself something to work or ride.
  registry.Add<MotionSound>();
  // A different type from CityElevatorController, which is added last; both belong to the
  // mechanism group.
  registry.Add<ElevatorController>(kMechanismGroup);
  registry.Add<PivotingBridgeTriggerHandler>(kMechanismGroup);
  registry.Add<TractingBridgeControl>(kMechanismGroup);
  registry.Add<TriggeredButtonBridge>(kMechanismGroup);
  registry.Add<CollapsibleTrigger>(kMechanismGroup);
  registry.Add<CityWelcomeBannerController>(kMechanismGroup);
  registry.Add<CollapsingPlatformController>(kMechanismGroup);
  registry.Add<CollisionDisableZone>(kMechanismGroup);
  registry.Add<CloudController>();
  // Scenery that just scrolls its texture, so it has no group.
  registry.Add<Waterfall>();

  // mechanisms/city_elevator
  registry.Add<CityElevatorController>(kMechanismGroup);
}

// For callers that load scenes, which may mix engine and game components on one object;
// RegisterGameTypes alone would leave the engine's types out.
void RegisterAllTypes(TypeRegistry& registry) {
  RegisterRenderTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterTerrainTypes(registry);
  RegisterCameraTypes(registry);
  RegisterUiTypes(registry);
  RegisterAudioTypes(registry);
  RegisterAnimTypes(registry);
  // The game's types come last, after the engine modules whose components they work with, such as
  // Rigidbody2D, Animator and AudioSource.
  RegisterGameTypes(registry);
}

}  // namespace cr
