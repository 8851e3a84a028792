#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "game/common/local_player.h"
#include "game/level/director_mode.h"
#include "game/level/level_sounds.h"

namespace cr {

class AudioManager;
class CameraCinematics2D;
class CameraRig2D;
class Collectible;
class EnemySpawner;
class HeroController;
class HUD;
class SharedData;
class SpeedZoom2D;
class VehiclePhysics;

/// Runs one level: sets it up, keeps the clock and the cookie count, relays events between the
/// level, vehicle, hero, HUD, camera and music, and hands the result to the results screen. One per
/// level scene, on the object tagged "GameController".
class GameManager : public Component {
 public:
  CR_COMPONENT(GameManager, Component);

  // Run-time state.
  ObjectRef<AudioManager> audioManager;
  ObjectRef<HUD> hud;
  ObjectRef<CameraRig2D> cameraController;
  /// The rig's cinematics on the main camera; levels may do without.
  ObjectRef<CameraCinematics2D> cinematicsController;
  ObjectRef<SpeedZoom2D> zoomController;
  ObjectRef<GameObject> hero;
  ObjectRef<VehiclePhysics> vehiclePhysics;
  ObjectRef<HeroController> heroController;
  ObjectRef<GameObject> spawnPoint;
  bool isPaused = false;
  bool gameStarted = false;
  bool isTakingTime = false;
  float totalTime = 0;
  /// The clock in fixed steps (1/60 s): the time to the frame, as best times keep it.
  int totalSteps = 0;
  ObjectRef<SharedData> sharedData;
  bool heroDropped = false;
  bool heroEndedGame = false;
  float heroEndGameTimeout = 1.0f;
  float heroEndGameTime = 0;
  int collectedCookies = 0;
  LocalPlayer localPlayer;
  ObjectRef<EnemySpawner> enemySpawner;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  void UpdateSceneQualityFromUserPrefs();
  void FindTrackDependencies();
  void SpawnHeroOnSpawnPoint();
  /// Spawns the template and places it at the transform's world position, then rotation.
  GameObject* SpawnResourceAtPosition(const std::string& templateName, const Transform& at);
  void SetCameraTarget(Transform& target);
  HUD* SetupHUD();
  void SetupTutorials();
  void GameStart();
  void VehicleInputTriggered();
  void TimerTick();
  void VehicleEnteredHighSpeedMode();
  void VehicleExitedHigheSpeedMode();
  void HeroHitTrack();
  void ReachedEnd();
  void GameEnd();
  void GameLost(const std::string& reason);
  void StoreGameData(const std::string& reason);
  void LoadLevelEndScene();
  void Pause();
  void Resume();
  bool IsPaused() const { return isPaused; }
  void Restart();
  void Quit();
  void HUDCompletedGroundTips();
  void HUDCompletedArealTips();
  void HeroCompletedCollectibleTips();
  /// A cookie was touched: unless the hero has dropped out, collect and count it.
  void HitCollectible(Collectible& collectible);
  void HeroIsNearbyCollectible(Transform& target);
  void HeroExitedCollectibleZone();
  VehiclePhysics* VehicleEnteredElevatorZone() { return vehiclePhysics.Get(); }
  void VehicleExitedElevatorZone() {}
  void CaptureVehicleInElevator(Vec3 point);
  void ReleaseVehicleFromElevator();
  void VehicleHitTrack() {}
  void VehicleHitTrigger(GameObject& /*trigger*/) {}
  /// A camera-target zone fired: adds its objects to the camera's targets, or removes them.
  void HitCameraTargetTrigger(const std::vector<ObjectRef<Transform>>& targets, DirectorMode mode);
  /// Queues a cinematic to the object, played a second later; nothing without cinematics.
  void HitCinematicsTrigger(GameObject& target);
  /// Freezes the vehicle and plays the cinematic sequence.
  void TriggerCinematics();
  /// The sequence has finished (bound in the level scene): drops its first stop, unfreezes the vehicle.
  void CinematicsCompleted();

 private:
  void HeroDropTimeout();
  /// Held still while paused.
  LevelSounds levelSounds_;
};

}  // namespace cr
