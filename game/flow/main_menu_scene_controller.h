#pragma once
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "game/common/player_data.h"

namespace cr {

class Animator;
class Camera;
class EventSystem;
class LockedLevelNotice;
class TouchScrollCamera;

/// The level map: keeps the camera between the map's limit markers, lines the edge scenery up
/// with the screen, marks the unlocked levels and their best cookie counts, plays the first-visit
/// scroll from the top of the map to the bottom, walks the hero figure to the chosen level, starts
/// levels, asks for a store review when the configuration says so, and quits.
class MainMenuSceneController : public Component {
 public:
  CR_COMPONENT(MainMenuSceneController, Component);

  static constexpr float kHeroOffset = 15.0f;

  ObjectRef<GameObject> exitButton;
  ObjectRef<GameObject> titleCanvas;
  ObjectRef<GameObject> actionHero;
  ObjectRef<EventSystem> UIEventSystem;
  /// In level order. The first child of each icon's second child is its locked-state marker; a
  /// CookieRow on the icon shows the level's best count.
  std::vector<ObjectRef<GameObject>> levelIcons;
  ObjectRef<Transform> leftTreeObject;
  ObjectRef<Transform> rightTreeObject;
  ObjectRef<Transform> leftPlantObject;
  ObjectRef<Transform> rightPlantObject;
  ObjectRef<Transform> topCameraLimit;
  ObjectRef<Transform> bottomCameraLimit;
  std::vector<ObjectRef<GameObject>> rocketParts;
  /// Answers a locked level chosen by a tap or Enter.
  ObjectRef<LockedLevelNotice> lockedNotice;
  float scrollTimeout = 3.0f;

  // Run-time state.
  ObjectRef<Camera> mainCam;
  Vec3 camVelocity{0, 0, 0};
  Vec3 minCamPosition{0, 0, 0};
  Vec3 maxCamPosition{0, 0, 0};
  std::optional<PlayerData> playerData;
  int activeLevelIndex = 0;
  int activeHeroLevelIndex = 0;
  Vec3 targetCameraPosition{0, 0, 0};
  ObjectRef<Animator> actionHeroAnimator;
  bool isShowingScroll = false;
  ObjectRef<TouchScrollCamera> touchScrollCamera;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  void CalculateCameraLimits();
  void AlignEdgeItems();
  void ActiveLevelChanged(int aLevelIndex);
  void ActiveLevelSelected();
  void quitButtonTapped();
  /// For the map's settings button: passes the request on to the scene's "Settings" object.
  void OpenSettings();

 private:
  bool LevelUnlocked(int level) const;
  void ShowLevelProgress();
  void RequestReviewIfDue() const;
  void ScrollStep();
  void MoveHero();
  void Quit() const;
  Vec3 HeroSpot(int level) const;
};

}  // namespace cr
