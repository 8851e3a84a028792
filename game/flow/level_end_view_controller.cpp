/*
 * Turns the result a finished level left in SharedData into the results screen and into stored
 * progress. OnStart reads the values, UpdateWithLevelData fills the labels, picks the buttons and
 * records the run, then the jingle plays, the shared data is cleared and the outcome event is
 * sent; the order matters, as the later steps use isLoss and the values already read. OnUpdate
 * counts the cookies up and maps keys to the same handlers the buttons have. Level numbers are
 * zero-based here and double as scene names; one is added for display.
 */
#include "game/flow/level_end_view_controller.h"

#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>
#include <system_error>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/services/localisation.h"
#include "engine/services/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"
#include "game/common/analytics_manager.h"
#include "game/common/progress_merges.h"
#include "game/common/shared_data.h"
#include "game/common/transition_scene_manager.h"
#include "game/common/audio_manager.h"
#include "game/flow/cookie_row.h"
#include "game/flow/level_end_times.h"
#include "game/level/race_time.h"

namespace cr {
namespace {

// The level's scene stays the active one beneath this screen, and scenes are named by zero-based
// index, so the last of ten levels would be "9".
bool OnLastLevelScene() {
  return Runtime::Current().ActiveSceneName() == std::to_string(PlayerData::kLevelCount - 1);
}

constexpr int kStepsPerSecond = 60;

// Rounds to the nearest step, as plain truncation could lose one to float error: 23.42 s gives
// 1405.2, so 1405 steps.
int StepsOf(float seconds) { return static_cast<int>(std::lround(seconds * kStepsPerSecond)); }

bool InArabic() { return Localisation::Current().CurrentLanguage() == "Arabic"; }

/// The element that lays the button's object out: its first one, usually the button's image.
UiElement& Placement(const Button& button) { return *button.gameObject().GetComponent<UiElement>(); }

// The whole text has to be a number: "4" gives 4, while "4a", " 4" and an empty text throw. The
// range is not checked here.
int ParseLevel(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("level '" + text + "' is not a level number");
  return value;
}

}  // namespace

void LevelEndViewController::OnCreate() {
  // Hidden from the start on the last level, so the results do not flash up before OnStart knows
  // whether the run goes on to the outro.
  if (OnLastLevelScene()) overlayCanvas->gameObject().SetActive(false);
  if (GameObject* holder = GameObject::FindWithTag("SharedData")) sharedData = holder->GetComponent<SharedData>();
  localPlayer.Load();
  localPlayerData = localPlayer.GetPlayerData();
}

void LevelEndViewController::OnStart() {
  if (!sharedData) throw std::logic_error("the results screen found no SharedData to read the level result from");
  endReason = sharedData->GetString("endReason");
  collectibleCount = sharedData->GetInt("cookies");
  time = sharedData->GetFloat("time");
  // A level hands its clock over in steps too; the seconds alone round to the same steps.
  steps = sharedData->intData.contains("steps") ? sharedData->GetInt("steps") : StepsOf(time);
  // Left unset when the key is missing, which is different from false: LevelEndTimes then goes by
  // what its own record call returns.
  if (sharedData->intData.contains("newBest")) newBest = sharedData->GetInt("newBest") == 1;
  currentLevelId = ParseLevel(sharedData->GetString("level"));
  Localisation::Current().Refresh();
  // Sets isLoss, which the jingle choice and the outcome event below depend on.
  UpdateWithLevelData(time, currentLevelId, collectibleCount, endReason);
  if (AudioSource* jingle = (isLoss ? lossJingle : winJingle).Get()) {
    jingle->Play();
    // The tune steps back for the jingle.
    if (auto* music = Runtime::Current().FindObjectOfType<AudioManager>(); music && jingle->clip())
      music->Duck(jingle->clip()->length());
  }
  // Cleared only now that the values are in members, so a stale result cannot reach the next
  // results screen.
  sharedData->ClearData();
  LogGameEndEvent();
  if (OnLastLevelScene()) {
    if (endReason == "gameOver") {
      // The main menu reads this flag and hides the hero and the rocket parts once it is 1;
      // flushed before the scene changes.
      Preferences::Current().SetInt("fgflag", 1, KeepFlag);
      Preferences::Current().Flush();
      TransitionSceneManager::TransitionTo("GameEnd");
    } else {
      overlayCanvas->gameObject().SetActive(true);
    }
  }
}

void LevelEndViewController::OnUpdate() {
  CountCookies();
  // Also while a finished game is on its way to the outro with the screen hidden.
  if (Input::GetButtonDown("Cancel")) HomeButtonTapped();
  // The keys of the buttons on show (a lost level shows retry where next was).
  if (!overlayCanvas || !overlayCanvas->gameObject().activeInHierarchy()) return;
  if (Input::GetButtonDown("Retry") && retryButton->gameObject().activeInHierarchy()) RetryButtonTapped();
  if (Input::GetButtonDown("Next") && nextMissionButton->gameObject().activeInHierarchy()) NextLevelButtonTapped();
}

void LevelEndViewController::UpdateWithLevelData(float aTime, int levelIndex, int anItemCount,
                                                 const std::string& anEndReason) {
  struct Outcome {
    const char* titleKey;
    bool loss;
  };
  static const std::map<std::string, Outcome> kOutcomes = {
      {"gameOver", {"mission_completed_title", false}},
      {"heroDropped", {"mission_failed_title", true}},
      {"quit", {"mission_aborted_title", true}},
  };
  // Any other reason keeps the title as it is and counts as a completion.
  const auto outcome = kOutcomes.find(anEndReason);
  isLoss = outcome != kOutcomes.end() && outcome->second.loss;
  if (outcome != kOutcomes.end()) levelNameLabel->SetText(Localisation::Current().Get(outcome->second.titleKey));

  const bool lastLevel = levelIndex == maxLevels - 1;
  if (isLoss) {
    // After a quit or on the last level, retry keeps its own place and the level map button gets
    // the selection, since next is not offered.
    if (anEndReason == "quit" || lastLevel) {
      HideNextButtonAndSelect(*missionsButton);
    } else {
      // The buttons share a parent, so taking over the placement puts retry where next was.
      UiElement& retry = Placement(*retryButton);
      const UiElement& next = Placement(*nextMissionButton);
      retry.anchorMin = next.anchorMin;
      retry.anchorMax = next.anchorMax;
      retry.anchoredPosition = next.anchoredPosition;
      HideNextButtonAndSelect(*retryButton);
    }
  }

  // The time to the frame when the level handed it over, else the seconds given.
  const int runSteps = steps > 0 ? steps : StepsOf(aTime);
  levelTimeLabel->SetText(RaceTimeText(runSteps));
  ShowLevelAndReason(levelIndex, anEndReason);
  // The cookies are counted onto the screen one by one from none.
  shownCookies_ = 0;
  countClock_ = 0;
  ShowCookies(0);

  if (lastLevel) HideNextButtonAndSelect(*missionsButton);
  UpdateUserData(levelIndex, anItemCount, isLoss);
  if (times) times->Show(levelIndex, runSteps, anItemCount, !isLoss, newBest);
}

void LevelEndViewController::ShowLevelAndReason(int levelIndex, const std::string& anEndReason) {
  const Localisation& table = Localisation::Current();
  if (levelLabel) {
    std::string line = table.Get("results.level");
    // Only the first %1 is replaced; index 4 reads as level 5, and a text without %1 is shown
    // unchanged.
    if (const auto at = line.find("%1"); at != std::string::npos)
      line.replace(at, 2, ConvertNumerals(std::to_string(levelIndex + 1)));
    levelLabel->SetText(line);
  }
  // A reason the table does not know (a completed run) leaves the line empty.
  const std::string reasonKey = "results.reason." + anEndReason;
  // Get is expected to hand back the key itself for a missing entry, which is what the comparison
  // below tests.
  const std::string reason = table.Get(reasonKey);
  if (reasonLabel) reasonLabel->SetText(reason == reasonKey ? std::string() : reason);
}

void LevelEndViewController::ShowCookies(int count) {
  collectedItemsLabel->SetText((InArabic() ? "×" : "x") + ConvertNumerals(std::to_string(count)));
  if (cookieRow) cookieRow->Show(count);
}

// Adds at most one cookie per frame and carries the surplus time over: with 0.35 s between
// cookies, a clock at 0.40 s shows one and keeps 0.05 s, so the next follows 0.30 s later. The
// unscaled clock keeps the count running when the game's time scale is zero. With no cookies it
// returns at once and no tick sounds.
void LevelEndViewController::CountCookies() {
  if (shownCookies_ >= collectibleCount) return;
  countClock_ += Time::unscaledDeltaTime();
  if (countClock_ < countSeconds) return;
  countClock_ -= countSeconds;
  ShowCookies(++shownCookies_);
  if (AudioSource* tick = countSound.Get()) tick->Play();
}

// Moving the selection along keeps keys and pads on a visible button. With next inactive, OnUpdate
// ignores the Next key too.
void LevelEndViewController::HideNextButtonAndSelect(Button& button) {
  nextMissionButton->gameObject().SetActive(false);
  eventSystem->SetSelectedGameObject(&button.gameObject());
}

void LevelEndViewController::UpdateUserData(int level, int cookies, bool lost) {
  // The start scene always stores a record; without one (a scene run on its own) nothing is kept.
  if (lost || !localPlayerData) return;
  localPlayer.RecordCompletion(level, cookies, maxLevels);
}

void LevelEndViewController::LogGameEndEvent() {
  const std::string level = std::to_string(currentLevelId);
  std::map<std::string, AnalyticsSink::Value> values = {{"collectible_count", std::int64_t{collectibleCount}},
                                                        {"mission_duration", time}};
  // Follows isLoss, so an unknown end reason is sent as a completion. The level in the event name
  // is zero-based: the first level's name ends in "_0".
  if (!isLoss) {
    AnalyticsManager::logEvent("game_mission_complete_" + level, values);
    return;
  }
  values["loss_reason"] = endReason;
  AnalyticsManager::logEvent((endReason == "quit" ? "game_mission_quit_" : "game_mission_lost_") + level, values);
}

std::string LevelEndViewController::ConvertNumerals(const std::string& input) {
  return InArabic() ? ToArabicDigits(input) : input;
}

void LevelEndViewController::LogButtonEvent(const std::string& name) const {
  AnalyticsManager::logEvent(name, {{"time_since_load", Time::timeSinceLevelLoad()},
                                    {"collectible_count", std::int64_t{collectibleCount}},
                                    {"mission_duration", time},
                                    {"previous_mission", std::int64_t{currentLevelId}},
                                    {"end_reason", endReason}});
}

void LevelEndViewController::HomeButtonTapped() {
  LogButtonEvent("game_end_menu_tapped_missions");
  TransitionSceneManager::TransitionTo("MainMenu");
}

void LevelEndViewController::RetryButtonTapped() {
  LogButtonEvent("game_end_menu_tapped_restart");
  TransitionSceneManager::TransitionTo(std::to_string(currentLevelId));
}

void LevelEndViewController::NextLevelButtonTapped() {
  // The last index has no successor: with ten levels, index 9 stops here before anything is
  // logged.
  if (currentLevelId >= maxLevels - 1) return;
  LogButtonEvent("game_end_menu_tapped_next_mission");
  // The tap is logged even when the next level is locked, but the scene changes only if it is
  // available, which a completed run's UpdateUserData normally sees to.
  if (localPlayer.LevelAvailable(currentLevelId + 1))
    TransitionSceneManager::TransitionTo(std::to_string(currentLevelId + 1));
}

void LevelEndViewController::Bind(TypeBuilder<LevelEndViewController>& type) {
  CR_FIELDS(type, levelNameLabel, levelLabel, reasonLabel, levelTimeLabel, collectedItemsLabel, cookieRow,
            missionsButton, retryButton, nextMissionButton, overlayCanvas, eventSystem, maxLevels, winJingle, lossJingle,
            countSound, countSeconds, times);
  CR_METHODS(type, HomeButtonTapped, RetryButtonTapped, NextLevelButtonTapped);
}

}  // namespace cr
