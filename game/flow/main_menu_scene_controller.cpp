/*
 * Runs the level map: restores the last played level, pans the camera down from the title on the
 * first visit, walks the hero to the chosen icon and starts its level. OnCreate reads the
 * preferences that decide whether the pan runs; OnStart works out the camera limits, loads the
 * progress and places camera and hero. After that, ActiveLevelChanged sets targetCameraPosition
 * and activeHeroLevelIndex, OnUpdate moves camera and hero towards them, and ActiveLevelSelected
 * starts the level or has the notice refuse it. While isShowingScroll is set, the selection
 * neither moves the camera nor starts a level.
 */
#include "game/flow/main_menu_scene_controller.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/math/approximately.h"
#include "engine/math/move_towards.h"
#include "engine/math/smooth_damp.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/preferences.h"
#include "engine/services/store_review.h"
#include "engine/ui/event_system.h"
#include "game/common/analytics_manager.h"
#include "game/common/audio_manager.h"
#include "game/common/local_player.h"
#include "game/common/progress_merges.h"
#include "game/common/settings_panel.h"
#include "game/common/transition_scene_manager.h"
#include "game/flow/cookie_row.h"
#include "game/flow/locked_level_notice.h"
#include "game/flow/touch_scroll_camera.h"

namespace cr {
namespace {

constexpr float kScrollSmoothTime = 1.2f;
constexpr float kFollowSmoothTime = 0.25f;
constexpr float kScrollGlideDistance = 0.1f;
// Larger than the glide distance, so a camera that has stopped gliding at under 0.1 also counts as
// arrived.
constexpr float kScrollArrivedDistance = 0.2f;
// Units per frame, not per second: the walking speed follows the frame rate.
constexpr float kHeroStepPerFrame = 1.0f;
constexpr float kHeroArrivedDistance = 0.1f;
constexpr int kLevelCount = PlayerData::kLevelCount;

// The settings panel's Back closes the panel; the same key must not also quit the game.
bool SettingsTakeBackKey() {
  const auto* settings = Runtime::Current().FindObjectOfType<SettingsPanel>();
  return settings && settings->holdsBackKey();
}

// The marker is the first child of the icon's second child; an icon built otherwise gives null,
// and the caller then skips it.
GameObject* LockMarker(GameObject& icon) {
  Transform& t = icon.transform();
  if (t.childCount() < 2 || t.GetChild(1).childCount() < 1) return nullptr;
  return &t.GetChild(1).GetChild(0).gameObject();
}

}  // namespace

void MainMenuSceneController::OnCreate() {
  if (exitButton) exitButton->SetActive(true);
  Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
  mainCam = Camera::Current();
  camVelocity = Vec3(0);
  if (mainCam) touchScrollCamera = mainCam->GetComponent<TouchScrollCamera>();

  Preferences& prefs = Preferences::Current();
  // A missing key means a first visit. The 0 stored here stays until the pan has finished, so a
  // pan cut short is shown again next time; only 1 goes straight to the map.
  if (!prefs.HasKey("SeenMenuScroll")) {
    prefs.SetInt("SeenMenuScroll", 0, KeepStored);
    prefs.Flush();
    isShowingScroll = true;
    if (touchScrollCamera) touchScrollCamera->tempDisable = true;
  } else if (prefs.GetInt("SeenMenuScroll") == 1) {
    isShowingScroll = false;
    if (titleCanvas) titleCanvas->SetActive(false);
  } else {
    isShowingScroll = true;
  }
  activeLevelIndex = prefs.HasKey("lastPlayedLevel") ? prefs.GetInt("lastPlayedLevel") : 0;
}

void MainMenuSceneController::OnStart() {
  Preferences& prefs = Preferences::Current();
  // Set by the results screen once the last level is completed; the hero and the rocket parts are
  // then hidden on the map.
  if (prefs.GetInt("fgflag") == 1) {
    if (actionHero) actionHero->SetActive(false);
    for (const auto& part : rocketParts)
      if (part) part->SetActive(false);
  }
  CalculateCameraLimits();
  AlignEdgeItems();
  if (mainCam) targetCameraPosition = mainCam->transform().position();
  if (auto* music = Runtime::Current().FindObjectOfType<AudioManager>()) music->GameStart();
  if (actionHero) actionHeroAnimator = actionHero->GetComponentInChildren<Animator>();

  // Only the height changes; x and z stay as the scene placed the camera. A pan starts at the top
  // limit, a map already seen at the bottom one.
  targetCameraPosition.y = prefs.GetInt("SeenMenuScroll") != 0 ? minCamPosition.y : maxCamPosition.y;
  if (mainCam) mainCam->transform().SetPosition(targetCameraPosition);

  playerData = LocalPlayer().LoadPlayerData();
  ShowLevelProgress();
  RequestReviewIfDue();

  const bool iconExists = activeLevelIndex >= 0 && activeLevelIndex < static_cast<int>(levelIcons.size());
  GameObject* icon = iconExists ? levelIcons[static_cast<std::size_t>(activeLevelIndex)].Get() : nullptr;
  if (icon && actionHero) actionHero->transform().SetPosition(HeroSpot(activeLevelIndex));
  if (icon && UIEventSystem) {
    UIEventSystem->SetSelectedGameObject(icon);
    // Keys and pads pick up from here after a tap on empty ground cleared the selection.
    UIEventSystem->firstSelected = icon;
  }
}

// Progress of -1 marks a locked level; any other value is shown as its cookie count. Without
// loaded data, or with an index out of range, the level counts as locked.
bool MainMenuSceneController::LevelUnlocked(int level) const {
  return playerData && level >= 0 && level < kLevelCount &&
         playerData->levelProgress[static_cast<std::size_t>(level)] != -1;
}

void MainMenuSceneController::ShowLevelProgress() {
  for (int level = 0; level < kLevelCount && level < static_cast<int>(levelIcons.size()); ++level) {
    GameObject* icon = levelIcons[static_cast<std::size_t>(level)].Get();
    if (!icon || !LevelUnlocked(level)) continue;
    if (GameObject* marker = LockMarker(*icon)) marker->SetActive(false);
    if (auto* cookies = icon->GetComponent<CookieRow>())
      cookies->Show(playerData->levelProgress[static_cast<std::size_t>(level)]);
  }
}

void MainMenuSceneController::RequestReviewIfDue() const {
  const Preferences& prefs = Preferences::Current();
  const bool stored =
      prefs.HasKey("launch_count") && prefs.HasKey("rating_request_launch_count") && prefs.HasKey("rating_enabled");
  if (!LevelUnlocked(3) || !stored) return;
  // Due from the stored count on: with a request count of 5, launch 4 returns and launch 5 goes
  // ahead.
  if (prefs.GetInt("launch_count") < prefs.GetInt("rating_request_launch_count")) return;
  if (prefs.GetInt("rating_enabled") != 1) return;
  AnalyticsManager::logEvent("android_request_store_review");
  StoreReview::Current().RequestReviewFlow([](const StoreReview::RequestResult& request) {
    if (request.ok) StoreReview::Current().LaunchReviewFlow(request);
  });
}

// Finds the camera heights at which the view's edge just meets each limit, by shifting the limit's
// screen point half a screen inwards. On a 1080-pixel screen a bottom limit at y = -200 gives a
// centre at 340, whose lower edge is 340 - 540 = -200. Without a camera or a limit the old values
// stay.
void MainMenuSceneController::CalculateCameraLimits() {
  if (!mainCam || !bottomCameraLimit || !topCameraLimit) return;
  const float halfHeight = static_cast<float>(mainCam->pixelHeight() / 2);
  const Vec3 bottom = mainCam->WorldToScreenPoint(bottomCameraLimit->position());
  minCamPosition = mainCam->ScreenToWorldPoint({bottom.x, bottom.y + halfHeight, bottom.z});
  const Vec3 top = mainCam->WorldToScreenPoint(topCameraLimit->position());
  maxCamPosition = mainCam->ScreenToWorldPoint({top.x, top.y - halfHeight, top.z});
}

// Pins the scenery to the sides of the screen whatever its width. The plants keep their screen
// height and depth, as only the screen x is replaced.
void MainMenuSceneController::AlignEdgeItems() {
  if (!mainCam) return;
  const auto width = static_cast<float>(mainCam->pixelWidth());
  if (rightTreeObject && bottomCameraLimit) {
    const Vec3 edge = mainCam->ScreenToWorldPoint({width, 0, 1});
    rightTreeObject->SetPosition({edge.x, bottomCameraLimit->position().y, edge.z});
  }
  if (leftPlantObject) {
    const Vec3 seen = mainCam->WorldToScreenPoint(leftPlantObject->position());
    leftPlantObject->SetPosition(mainCam->ScreenToWorldPoint({0, seen.y, seen.z}));
  }
  if (rightPlantObject) {
    const Vec3 seen = mainCam->WorldToScreenPoint(rightPlantObject->position());
    rightPlantObject->SetPosition(mainCam->ScreenToWorldPoint({width, seen.y, seen.z}));
  }
}

void MainMenuSceneController::OnUpdate() {
  CalculateCameraLimits();
  if (mainCam && isShowingScroll) {
    ScrollStep();
  } else if (mainCam && !Input::touchSupported()) {
    Transform& camera = mainCam->transform();
    if (!Approximately(camera.position().y, targetCameraPosition.y))
      camera.SetPosition(
          SmoothDamp(camera.position(), targetCameraPosition, camVelocity, kFollowSmoothTime, Time::deltaTime()));
  }
  if (actionHero && actionHero->activeSelf()) MoveHero();
  if (Input::GetKeyDown(KeyCode::Escape) && Runtime::Current().SceneCount() == 1 && !SettingsTakeBackKey()) Quit();
}

// Runs in stages across frames: the camera rests at the top while scrollTimeout counts down, then
// the target drops to the bottom limit and the glide branch takes over, and on arrival the pan is
// marked as seen.
void MainMenuSceneController::ScrollStep() {
  Transform& camera = mainCam->transform();
  if (glm::distance(camera.position(), targetCameraPosition) >= kScrollGlideDistance) {
    camera.SetPosition(
        SmoothDamp(camera.position(), targetCameraPosition, camVelocity, kScrollSmoothTime, Time::deltaTime()));
  } else if (scrollTimeout >= 0) {
    // One fixed step per frame, whatever the frame's length.
    scrollTimeout -= Time::fixedDeltaTime();
  } else {
    targetCameraPosition.y = minCamPosition.y;
    // On the first pass the target has only just moved, so this returns and the glide starts next
    // frame; a later pass finds the camera near and finishes.
    if (glm::distance(camera.position(), targetCameraPosition) >= kScrollArrivedDistance) return;
    isShowingScroll = false;
    Preferences::Current().SetInt("SeenMenuScroll", 1, KeepFlag);
    Preferences::Current().Flush();
    if (titleCanvas) titleCanvas->SetActive(false);
    if (touchScrollCamera) touchScrollCamera->tempDisable = false;
  }
}

// at() throws for an index outside the list and the entry is used unchecked, so callers test both
// first.
Vec3 MainMenuSceneController::HeroSpot(int level) const {
  const Vec3 icon = levelIcons.at(static_cast<std::size_t>(level))->transform().position();
  return {icon.x - kHeroOffset, icon.y, icon.z};
}

void MainMenuSceneController::MoveHero() {
  if (activeHeroLevelIndex < 0 || activeHeroLevelIndex >= static_cast<int>(levelIcons.size()) ||
      !levelIcons[static_cast<std::size_t>(activeHeroLevelIndex)])
    return;
  const Vec3 spot = HeroSpot(activeHeroLevelIndex);
  Transform& hero = actionHero->transform();
  const Vec3 from = hero.position();
  hero.SetPosition(MoveTowards(from, spot, kHeroStepPerFrame));
  // The figure faces the way it walks.
  if (hero.childCount() > 0 && spot.x != from.x) {
    Transform& figure = hero.GetChild(0);
    const Vec3 scale = figure.localScale();
    // The sign comes from the direction and the size from the absolute value, so running this
    // every frame does not flip the figure back and forth.
    figure.SetLocalScale({spot.x < from.x ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z});
  }
  if (actionHeroAnimator)
    actionHeroAnimator->SetBool("IsRunning", glm::distance(hero.position(), spot) >= kHeroArrivedDistance);
}

// Runs after the frame's updates, so a camera moved past a limit is put back before it is seen.
void MainMenuSceneController::OnLateUpdate() {
  if (!mainCam || !Input::multiTouchEnabled()) return;
  Transform& camera = mainCam->transform();
  if (camera.position().y > maxCamPosition.y) camera.SetPosition(maxCamPosition);
  if (camera.position().y < minCamPosition.y) camera.SetPosition(minCamPosition);
}

void MainMenuSceneController::ActiveLevelChanged(int aLevelIndex) {
  activeLevelIndex = aLevelIndex;
  // The hero follows only to unlocked levels and otherwise keeps its last goal, while
  // activeLevelIndex takes locked ones too.
  if (LevelUnlocked(aLevelIndex)) activeHeroLevelIndex = aLevelIndex;
  if (isShowingScroll || !mainCam) return;
  const int lastIcon = static_cast<int>(levelIcons.size()) - 1;
  if (aLevelIndex == 0) {
    targetCameraPosition.y = minCamPosition.y;
  } else if (aLevelIndex == lastIcon) {
    targetCameraPosition.y = maxCamPosition.y;
  } else if (aLevelIndex > 0 && aLevelIndex < lastIcon && levelIcons[static_cast<std::size_t>(aLevelIndex)]) {
    const int height = mainCam->pixelHeight();
    const float iconY = levelIcons[static_cast<std::size_t>(aLevelIndex)]->transform().position().y;
    const float screenY =
        mainCam->WorldToScreenPoint(levelIcons[static_cast<std::size_t>(aLevelIndex)]->transform().position()).y;
    // Only icons near the edge move the camera: at 1080 pixels the bounds are 810 and 270. One at
    // 900 makes its own height the target, capped at the top limit, and one at 500 leaves the
    // target as it was.
    if (screenY >= static_cast<float>(height * 3 / 4)) {
      targetCameraPosition.y = std::min(maxCamPosition.y, iconY);
    } else if (screenY <= static_cast<float>(height / 4)) {
      targetCameraPosition.y = std::max(minCamPosition.y, iconY);
    }
  }
}

void MainMenuSceneController::ActiveLevelSelected() {
  if (!LevelUnlocked(activeLevelIndex)) {
    const bool iconExists = activeLevelIndex >= 0 && activeLevelIndex < static_cast<int>(levelIcons.size());
    if (lockedNotice && iconExists && levelIcons[static_cast<std::size_t>(activeLevelIndex)])
      lockedNotice->Deny(*levelIcons[static_cast<std::size_t>(activeLevelIndex)], activeLevelIndex);
    return;
  }
  if (isShowingScroll) {
    Log::Info("Intro to main menu still scrolling. will not start level.");
    return;
  }
  TransitionSceneManager::TransitionTo(std::to_string(activeLevelIndex));
  // OnCreate reads this to start the next visit to the map from the same level.
  Preferences::Current().SetInt("lastPlayedLevel", activeLevelIndex);
  Preferences::Current().Flush();
}

void MainMenuSceneController::quitButtonTapped() { Quit(); }

void MainMenuSceneController::Quit() const {
  AnalyticsManager::logEvent(
      "quit_game", std::map<std::string, AnalyticsSink::Value>{{"time_since_load", Time::timeSinceLevelLoad()}});
  Runtime::Current().RequestQuit();
}

void MainMenuSceneController::OpenSettings() {
  // The panel is reached by object name and message, so nothing happens when no "Settings" object
  // is found.
  if (GameObject* settings = GameObject::Find("Settings")) settings->SendMessage("OpenSettings");
}

void MainMenuSceneController::Bind(TypeBuilder<MainMenuSceneController>& type) {
  CR_FIELDS(type, exitButton, titleCanvas, actionHero, UIEventSystem, levelIcons, leftTreeObject, rightTreeObject,
            leftPlantObject, rightPlantObject, topCameraLimit, bottomCameraLimit, rocketParts, lockedNotice, scrollTimeout);
  CR_METHODS(type, ActiveLevelChanged, ActiveLevelSelected, quitButtonTapped, OpenSettings);
}

}  // namespace cr
