/*
 * Drives a level from load to result. OnStart finds the scene's fixtures, spawns the rover and the
 * HUD and wires them to this object, so that the event methods can use them directly. The clock
 * runs from the first vehicle input until ReachedEnd, GameEnd, GameLost or Quit, and halts while
 * isPaused is set. A win, a loss and a quit all pass through StoreGameData, which refills the
 * shared store before the next scene is loaded. Once heroDropped is set, cookies, further hits and
 * speed changes are ignored.
 */
#include "game/level/game_manager.h"

#include <charconv>
#include <optional>

#include "engine/camera/camera_cinematics_2d.h"
#include "engine/camera/camera_rig_2d.h"
#include "engine/camera/speed_zoom_2d.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "game/common/audio_manager.h"
#include "game/common/shared_data.h"
#include "game/common/transition_scene_manager.h"
#include "game/level/best_times.h"
#include "game/level/collectible.h"
#include "game/level/hud.h"
#include "game/vehicle/enemy_spawner.h"
#include "game/vehicle/hero_controller.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr {
namespace {

const std::string& LevelName() { return Runtime::Current().ActiveSceneName(); }

/// The level number of a level scene ("0" to "11"); none for other scenes.
std::optional<int> LevelNumber(const std::string& sceneName) {
  // Takes the whole name or nothing: "11" gives 11, while "3_details" stops at the underscore and
  // gives none. The range is not tested here; BestTimes::Record turns away numbers outside the
  // level count itself.
  int number = 0;
  const char* end = sceneName.data() + sceneName.size();
  auto [rest, error] = std::from_chars(sceneName.data(), end, number);
  if (error != std::errc() || rest != end || sceneName.empty()) return std::nullopt;
  return number;
}

/// The level's mission number for the HUD: scene "0" is mission "1"; other names have none.
std::string MissionName(const std::string& sceneName) {
  const std::optional<int> number = LevelNumber(sceneName);
  return number ? std::to_string(*number + 1) : std::string();
}

}  // namespace

void GameManager::OnCreate() {
  localPlayer = LocalPlayer();
  localPlayer.Load();
  UpdateSceneQualityFromUserPrefs();
}

// Adds three scenes on top of the level unconditionally; for level "3" they are common_details,
// 3_details and 3_extras.
void GameManager::UpdateSceneQualityFromUserPrefs() {
  TransitionSceneManager::LoadAdditive("common_details");
  TransitionSceneManager::LoadAdditive(LevelName() + "_details");
  TransitionSceneManager::LoadAdditive(LevelName() + "_extras");
}

void GameManager::OnStart() {
  heroDropped = false;
  collectedCookies = 0;
  isPaused = false;
  gameStarted = false;
  isTakingTime = false;
  totalTime = 0;
  totalSteps = 0;
  // The order matters from here on: the spawn point and camera rig must be found before the hero
  // is spawned and followed, the spawner needs the rover's transform, and the tutorials need both
  // the HUD and the hero.
  FindTrackDependencies();
  SpawnHeroOnSpawnPoint();
  SetCameraTarget(hero->transform().GetChild(0));
  hud = SetupHUD();
  if (GameObject* music = GameObject::Find("AudioManager")) audioManager = music->GetComponent<AudioManager>();
  if (GameObject* store = GameObject::FindWithTag("SharedData")) sharedData = store->GetComponent<SharedData>();
  if (enemySpawner) {
    enemySpawner->Prepare(vehiclePhysics->transform(), 0.8f, 1.2f);
    enemySpawner->PopulateEnemyCache(5);
  }
  vehiclePhysics->missionLoaded();
  SetupTutorials();
  GameStart();
}

// The spawn point, the main camera and its CameraRig2D are required and throw when absent.
// Cinematics, zoom and enemy spawner may stay empty, so code using them tests them first.
void GameManager::FindTrackDependencies() {
  spawnPoint = GameObject::FindWithTag("Spawn");
  if (!spawnPoint) throw std::runtime_error("level has no object tagged Spawn");
  Camera* camera = Camera::Current();
  if (!camera) throw std::runtime_error("level has no main camera");
  cameraController = camera->GetComponent<CameraRig2D>();
  cinematicsController = camera->GetComponent<CameraCinematics2D>();
  zoomController = camera->GetComponent<SpeedZoom2D>();
  if (!cameraController) throw std::runtime_error("the main camera has no CameraRig2D");
  if (GameObject* spawner = GameObject::FindWithTag("EnemySpawner"))
    enemySpawner = spawner->GetComponent<EnemySpawner>();
}

// Throws rather than returning null, so callers use the copy unchecked.
GameObject* GameManager::SpawnResourceAtPosition(const std::string& templateName, const Transform& at) {
  GameObject* copy = Runtime::Current().Spawn(templateName, {0, 0, 0});
  if (!copy) throw std::runtime_error("template " + templateName + " did not spawn");
  copy->transform().SetPosition(at.position());
  copy->transform().SetRotation(at.rotation());
  return copy;
}

void GameManager::SpawnHeroOnSpawnPoint() {
  hero = SpawnResourceAtPosition("VehicleHero", spawnPoint->transform());
  vehiclePhysics = hero->GetComponentInChildren<VehiclePhysics>();
  heroController = hero->GetComponentInChildren<HeroController>();
  if (!vehiclePhysics || !heroController)
    throw std::runtime_error("VehicleHero needs a VehiclePhysics and a HeroController");
  vehiclePhysics->SetGameManager(*this);
  heroController->setGameManager(*this);
  heroController->HideMessage();
}

// Replaces rather than adds: the earlier targets go first, so the camera follows this one alone
// until a camera-target zone adds others.
void GameManager::SetCameraTarget(Transform& target) {
  cameraController->RemoveAllCameraTargets(0);
  cameraController->AddCameraTarget(target, 1, 1, 0, {0, 0});
}

HUD* GameManager::SetupHUD() {
  GameObject* copy = SpawnResourceAtPosition("HUD", spawnPoint->transform());
  HUD* display = copy->GetComponent<HUD>();
  if (!display) throw std::runtime_error("the HUD template has no HUD on its root");
  display->gameManager = this;
  display->currentMissionName = MissionName(LevelName());
  return display;
}

// The first tip not yet seen wins: ground controls, then collectibles, then the hero's GetMOTD
// routine. A missing record counts as a player who has seen none. seenAirControlsTip does not
// affect the choice.
void GameManager::SetupTutorials() {
  const PlayerData* record = localPlayer.GetPlayerData();
  if (!record || !record->seenGroundControlsTip) {
    hud->ShowGroundControlTips();
  } else if (!record->seenCollectiblesTip) {
    heroController->ShowCollectiblesTip();
  } else {
    heroController->StartRoutine(heroController->GetMOTD());
  }
}

void GameManager::GameStart() {
  if (audioManager) audioManager->MissionStart();
}

void GameManager::VehicleInputTriggered() {
  gameStarted = true;
  isTakingTime = true;
  vehiclePhysics->startMission();
}

void GameManager::OnUpdate() {
  // Ticking first means that the frame in which a dropped hero ends the run is still part of the
  // time GameLost stores.
  TimerTick();
  if (heroDropped) HeroDropTimeout();
}

void GameManager::TimerTick() {
  if (!isTakingTime || !gameStarted || isPaused) return;
  // Two clocks advance together: seconds, and the whole fixed steps BestTimes compares. A frame
  // that ran two fixed steps adds 2 to totalSteps, one that ran none adds 0.
  totalTime += Time::deltaTime();
  totalSteps += Time::fixedStepsThisFrame();
}

void GameManager::HeroDropTimeout() {
  // Keeps the loss to one call, since OnUpdate comes here each frame after the drop. With a
  // timeout of 1 and frames of 0.25 s, four frames bring the sum to 1 and the fifth ends the run.
  if (heroEndedGame) return;
  // Compared before adding: lost on the first frame that begins with a second gone.
  if (heroEndGameTime >= heroEndGameTimeout) {
    heroEndedGame = true;
    GameLost("heroDropped");
  } else {
    heroEndGameTime += Time::deltaTime();
  }
}

void GameManager::VehicleEnteredHighSpeedMode() {
  if (heroDropped) return;
  heroController->BecomeExcited();
  if (audioManager) audioManager->MissionEnteredActionMode();
}

void GameManager::VehicleExitedHigheSpeedMode() {
  if (heroDropped) return;
  heroController->BecomeIdle();
  if (audioManager) audioManager->MissionExitedActionMode();
}

// Takes effect once: heroDropped, set below, turns later hits away. The loss itself follows from
// HeroDropTimeout about a second later, and the clock runs on until then.
void GameManager::HeroHitTrack() {
  if (heroDropped) return;
  heroController->dropHero(vehiclePhysics->GetVelocity(), vehiclePhysics->GetAngularVelocity());
  if (heroController->ragdollHero) SetCameraTarget(heroController->ragdollHero->transform());
  // The look-ahead is for driving: the zoom below closes in on the hero, who must stay in the middle.
  if (cameraController) {
    cameraController->overallOffset = {0, 0};
    cameraController->viewOffset = {0, 0};
    cameraController->lookAheadTime = 0;
  }
  heroDropped = true;
  if (zoomController) {
    zoomController->camSpeedForZoomIn = 50;
    zoomController->maxZoomInAmount = 5;
  }
  vehiclePhysics->GameLost();
}

// Stops the clock but stores nothing; GameEnd writes the result.
void GameManager::ReachedEnd() {
  heroController->reachedEnd();
  isTakingTime = false;
  isPaused = false;
}

void GameManager::GameEnd() {
  isTakingTime = false;
  isPaused = false;
  // Must come before the newBest entry below: StoreGameData makes sure sharedData exists and
  // clears it, which would wipe an entry added earlier.
  StoreGameData("gameOver");
  // Kept now, not only by the results screen: a win must outlast a results scene that fails to load.
  if (const std::optional<int> level = LevelNumber(LevelName())) {
    localPlayer.RecordCompletion(*level, collectedCookies);
    // The screen says whether the time was a new best: by then it is the stored one.
    sharedData->addIntData("newBest", BestTimes::Record(*level, totalSteps) ? 1 : 0);
  }
  Invoke("LoadLevelEndScene", 1.0f);
}

// Unlike GameEnd, this records neither a completion nor a best time.
void GameManager::GameLost(const std::string& reason) {
  vehiclePhysics->GameLost();
  isTakingTime = false;
  isPaused = false;
  StoreGameData(reason);
  Invoke("LoadLevelEndScene", 1.0f);
}

void GameManager::StoreGameData(const std::string& reason) {
  if (!sharedData) {
    // A level started on its own (a test, --level) has no start scene before it to bring one.
    GameObject& holder = GameObject::Create("SharedData");
    holder.tag = "SharedData";
    sharedData = &holder.AddComponent<SharedData>();
  }
  // Cleared first so that entries of an earlier run, such as newBest, do not survive into this
  // result.
  sharedData->ClearData();
  sharedData->addFloatData("time", totalTime);
  sharedData->addStringData("level", LevelName());
  sharedData->addIntData("cookies", collectedCookies);
  sharedData->addStringData("endReason", reason);
  sharedData->addIntData("steps", totalSteps);
}

void GameManager::LoadLevelEndScene() {
  // LevelEnd is added on top of the level, which stays loaded, so the HUD has to be hidden here.
  if (hud) hud->gameObject().SetActive(false);
  TransitionSceneManager::LoadAdditive("LevelEnd");
}

void GameManager::Pause() {
  vehiclePhysics->PauseVehicle();
  // Tests isPaused before it is set below, so a second Pause does not pause the sounds again.
  if (!isPaused) levelSounds_.Pause();
  // The picture stops with the game rather than gliding to where the rover stood, and the sky
  // stops raining meteors on it.
  if (cameraController) cameraController->SetHeld(true);
  if (enemySpawner) enemySpawner->SetHeld(true);
  isPaused = true;
}

void GameManager::Resume() {
  vehiclePhysics->ResumeVehicle();
  levelSounds_.Resume();
  if (cameraController) cameraController->SetHeld(false);
  if (enemySpawner) enemySpawner->SetHeld(false);
  isPaused = false;
}

void GameManager::Restart() {
  // Holds the rover, the camera and the clock while the transition runs.
  if (!isPaused) Pause();
  TransitionSceneManager::TransitionTo(LevelName());
}

void GameManager::Quit() {
  isTakingTime = false;
  isPaused = false;
  StoreGameData("quit");
  TransitionSceneManager::TransitionTo("MainMenu");
}

void GameManager::HUDCompletedGroundTips() {
  if (PlayerData* record = localPlayer.GetPlayerData()) record->seenGroundControlsTip = true;
  localPlayer.SavePlayerData();
}

void GameManager::HUDCompletedArealTips() {
  if (PlayerData* record = localPlayer.GetPlayerData()) {
    // Finishing a later tip marks the earlier ones as seen too, so SetupTutorials does not go back
    // to them.
    record->seenGroundControlsTip = true;
    record->seenAirControlsTip = true;
  }
  localPlayer.SavePlayerData();
}

void GameManager::HeroCompletedCollectibleTips() {
  if (PlayerData* record = localPlayer.GetPlayerData()) {
    record->seenGroundControlsTip = true;
    record->seenAirControlsTip = true;
    record->seenCollectiblesTip = true;
  }
  localPlayer.SavePlayerData();
}

void GameManager::HitCollectible(Collectible& collectible) {
  if (heroDropped) return;
  // Marks the cookie collected, so entering its trigger again does not count it twice. It also
  // switches the attention zone off, so the hero's point of interest is cleared below instead of
  // waiting for the zone's exit event.
  collectible.CollectionComplete(vehiclePhysics->transform());
  collectedCookies++;
  hud->CollectedCookieCount(collectedCookies);
  heroController->removePointOfInterest();
  heroController->CollectedCookie(collectedCookies);
}

void GameManager::HeroIsNearbyCollectible(Transform& target) { heroController->setPointOfInterest(target); }
void GameManager::HeroExitedCollectibleZone() { heroController->removePointOfInterest(); }

void GameManager::HitCameraTargetTrigger(const std::vector<ObjectRef<Transform>>& targets, DirectorMode mode) {
  for (const ObjectRef<Transform>& target : targets) {
    // An empty scene reference is skipped and the rest are still handled.
    if (!target) continue;
    if (mode == DirectorMode::disable) {
      cameraController->RemoveCameraTarget(*target, 0);
    } else {
      cameraController->AddCameraTarget(*target, 0.5f, 0.5f, 0.5f, {0, 0});
    }
  }
}

void GameManager::HitCinematicsTrigger(GameObject& target) {
  if (!cinematicsController) return;
  cinematicsController->AddCinematicTarget(target.transform(), 1, 1, 1, EaseType::EaseOut, "", "");
  Invoke("TriggerCinematics", 1.0f);
}

// Needs CinematicsCompleted afterwards to unfreeze the vehicle. isPaused is left alone, so the
// clock goes on counting.
void GameManager::TriggerCinematics() {
  if (!cinematicsController) return;
  vehiclePhysics->PauseVehicle();
  cinematicsController->Play();
}

void GameManager::CinematicsCompleted() {
  if (cinematicsController) cinematicsController->RemoveCinematicTarget(0);
  vehiclePhysics->ResumeVehicle();
}

void GameManager::CaptureVehicleInElevator(Vec3 point) { vehiclePhysics->EnterElevator(point); }
void GameManager::ReleaseVehicleFromElevator() { vehiclePhysics->ReleaseFromElevator(); }

// Invoke names LoadLevelEndScene and TriggerCinematics as strings, so renaming either method means
// changing its string too.
void GameManager::Bind(TypeBuilder<GameManager>& type) {
  CR_METHODS(type, GameStart, GameEnd, LoadLevelEndScene, Pause, Resume, Restart, Quit, HUDCompletedGroundTips,
             HUDCompletedArealTips, HeroCompletedCollectibleTips, TriggerCinematics, CinematicsCompleted);
}

}  // namespace cr
