#pragma once
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "game/common/local_player.h"

namespace cr {

class AudioSource;
class Button;
class Canvas;
class EventSystem;
class CookieRow;
class LevelEndTimes;
class SharedData;
class Text;

/// The results screen, added on top of a finished level as the "LevelEnd" scene: takes the level's
/// result from the shared data (once: it clears it), shows the outcome, time and cookies, records
/// the best cookie count and unlocks the next level, sends the outcome event and offers the level
/// map, a retry and the next level. A completed last level skips the screen and goes to the outro.
class LevelEndViewController : public Component {
 public:
  CR_COMPONENT(LevelEndViewController, Component);

  // Scene fields.
  ObjectRef<Text> levelNameLabel;
  /// Which level was played ("Level 5"), and why a lost run was lost ("The hero fell out!").
  ObjectRef<Text> levelLabel;
  ObjectRef<Text> reasonLabel;
  ObjectRef<Text> levelTimeLabel;
  ObjectRef<Text> collectedItemsLabel;
  /// The level's cookies: found ones full, missed ones empty.
  ObjectRef<CookieRow> cookieRow;
  ObjectRef<Button> missionsButton;
  ObjectRef<Button> retryButton;
  ObjectRef<Button> nextMissionButton;
  /// The screen's visible content.
  ObjectRef<Canvas> overlayCanvas;
  ObjectRef<EventSystem> eventSystem;
  int maxLevels = PlayerData::kLevelCount;
  /// Played as the screen comes up: a completed level, or a lost one.
  ObjectRef<AudioSource> winJingle;
  ObjectRef<AudioSource> lossJingle;
  /// Ticks as each cookie is counted onto the screen, `countSeconds` apart.
  ObjectRef<AudioSource> countSound;
  float countSeconds = 0.35f;
  /// The best time, the medal and "new best!".
  ObjectRef<LevelEndTimes> times;

  // Run-time state.
  /// "gameOver" (completed), "heroDropped" (lost) or "quit" (aborted).
  std::string endReason;
  ObjectRef<SharedData> sharedData;
  LocalPlayer localPlayer;
  /// The record held by `localPlayer`; null when none is stored.
  PlayerData* localPlayerData = nullptr;
  int currentLevelId = 0;
  bool isLoss = false;
  float time = 0;
  /// The time in fixed steps (1/60 s): what best times and medals go by.
  int steps = 0;
  /// Whether the level, which keeps a finished run's time itself, found it a new best; unknown
  /// when it handed nothing over (the screen then keeps the time).
  std::optional<bool> newBest;
  int collectibleCount = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  /// Cookies counted onto the screen so far; the count goes up to collectibleCount.
  int shownCookies() const { return shownCookies_; }

  /// Fills the screen for the outcome and records the level's progress.
  void UpdateWithLevelData(float aTime, int levelIndex, int anItemCount, const std::string& anEndReason);
  /// Keeps the best cookie count and unlocks the next level; a loss changes nothing.
  void UpdateUserData(int level, int cookies, bool lost);
  void LogGameEndEvent();
  /// The Extended Arabic-Indic digits for 0–9 while the language is Arabic; else `input` as it is.
  static std::string ConvertNumerals(const std::string& input);

  void HomeButtonTapped();
  void RetryButtonTapped();
  void NextLevelButtonTapped();

 private:
  void HideNextButtonAndSelect(Button& button);
  /// The cookie label and row for `count` cookies.
  void ShowCookies(int count);
  void ShowLevelAndReason(int levelIndex, const std::string& anEndReason);
  void CountCookies();
  int shownCookies_ = 0;
  float countClock_ = 0;
  void LogButtonEvent(const std::string& name) const;
};

}  // namespace cr
