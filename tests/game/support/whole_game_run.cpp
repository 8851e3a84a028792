#include "whole_game_run.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/input/replay_file.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "game/common/player_data.h"
#include "game/flow/level_end_view_controller.h"

namespace cr::testing {
namespace {

constexpr int kLastLevel = PlayerData::kLevelCount - 1;
/// Somewhere on the intro's picture, away from its skip control.
constexpr Vec2 kIntroTouch{640, 400};

std::optional<int> LevelNumber(const std::string& scene) {
  if (scene.empty() || !std::all_of(scene.begin(), scene.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stoi(scene);
}

std::filesystem::path RecordedRun(int level) {
  return std::filesystem::path(CR_SOURCE_DIR) / "tests/replays" / ("level" + std::to_string(level) + "_driver.replay");
}

}  // namespace

WholeGameRun::WholeGameRun(const std::filesystem::path& dataFolder) : game_(dataFolder) {
  runtime().AddSceneLoadedListener([this](const std::string& name, LoadSceneMode mode) { SceneLoaded(name, mode); });
}

bool WholeGameRun::Play(const std::string& firstScene, int maxFrames) {
  runtime().LoadScene(firstScene);
  while (!finished_ && frame_ < maxFrames) {
    for (const auto& [at, key] : keyUps_)
      if (at <= frame_) game_.input().KeyUp(key);
    std::erase_if(keyUps_, [this](const auto& up) { return up.first <= frame_; });
    if (mouseUpAt_ == frame_) game_.input().MouseUp(0);
    Decide();
    game_.Frame();
    ++frame_;
  }
  return finished_;
}

void WholeGameRun::SceneLoaded(const std::string& name, LoadSceneMode mode) {
  if (mode != LoadSceneMode::Single) return;
  scenes_.push_back(name);
  const std::optional<int> level = LevelNumber(name);
  if (!level) return;
  if (!std::filesystem::exists(RecordedRun(*level))) {
    Step("level " + name + " has no recorded run");
    return;
  }
  // The run's first frame is the level's first, as when it was recorded.
  game_.input().Queue(ReplayFile::Load(RecordedRun(*level)).frames);
  Step("level " + name + " driven by its recorded run");
}

void WholeGameRun::Decide() {
  if (game_.input().queuedCount() > 0 || frame_ < busyUntil_) return;
  const std::string& scene = runtime().ActiveSceneName();
  if (scene == "IntroScene") {
    SkipIntro();
  } else if (scene == "MainMenu") {
    if (!creditsLeft_) {
      ChooseOnTheMap();
    } else if (!finished_) {
      Step("back on the map");
      finished_ = true;
    }
  } else if (scene == "Credits") {
    Press(KeyCode::Return);  // the way back to the map is the selected button
    Step("credits left for the map");
    creditsLeft_ = true;
    Wait(60);
  } else if (const std::optional<int> level = LevelNumber(scene)) {
    LeaveTheResults(*level);
  }
}

void WholeGameRun::SkipIntro() {
  GameObject* skip = GameObject::Find("SkipCanvas/SkipButton");
  Animator* control = skip ? skip->GetComponent<Animator>() : nullptr;
  if (!control) return;
  if (control->currentStateName() != "Show") {
    // A first touch brings the skip control up; wait for it to show before touching again.
    if (control->currentStateName() == "Hidden") Tap(kIntroTouch, 1);
    Wait(5);
    return;
  }
  Tap(kIntroTouch, 2);
  Step("intro skipped");
  Wait(60);
}

void WholeGameRun::ChooseOnTheMap() {
  const std::string wanted = "Level" + std::to_string(nextLevel_);
  const std::string step = "level " + std::to_string(nextLevel_) + " chosen on the map";
  const GameObject* icon = GameObject::Find(wanted);
  const Camera* camera = Camera::Current();
  if (!icon || !camera) return;
  const Vec3 onScreen = camera->WorldToScreenPoint(icon->transform().position());
  const Vec2 at(onScreen);
  if (at.x > 0 && at.y > 0 && at.x < static_cast<float>(Screen::width()) &&
      at.y < static_cast<float>(Screen::height())) {
    // A tap on an open level's icon starts it; during the first visit's scroll the map refuses,
    // and the tap is simply made again.
    Tap(at, 1);
    if (steps_.empty() || steps_.back() != step) Step(step);
    Wait(60);
    return;
  }
  // Out of sight: walk the selection along the path towards it, which brings the camera there.
  const EventSystem* events = EventSystem::current();
  const GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  const bool onIcon = selected && selected->name.starts_with("Level");
  const bool ahead = !onIcon || std::stoi(selected->name.substr(5)) < nextLevel_;
  Press(ahead ? KeyCode::UpArrow : KeyCode::DownArrow);
  Wait(20);
}

void WholeGameRun::LeaveTheResults(int level) {
  if (answered_ == level || level == kLastLevel) return;  // the last level's results lead on by themselves
  const GameObject* next = GameObject::Find("Overlay/NextButton");
  if (!next || !next->activeInHierarchy() || !runtime().FindObjectOfType<LevelEndViewController>()) return;
  if (resultsSeen_ != level) {
    // Give the screen a moment, as a player reading it would.
    resultsSeen_ = level;
    Wait(45);
    return;
  }
  answered_ = level;
  nextLevel_ = level + 1;
  if (level % 2 == 0) {
    Press(KeyCode::Return);  // "next" is the screen's selected button
    Step("level " + std::to_string(level) + " results: next");
  } else {
    Press(KeyCode::Escape);  // Back: home to the map
    Step("level " + std::to_string(level) + " results: home");
  }
  Wait(60);
}

void WholeGameRun::Tap(Vec2 screen, int frames) {
  game_.input().MouseMove(screen);
  game_.input().MouseDown(0);
  mouseUpAt_ = frame_ + frames;
}

void WholeGameRun::Press(KeyCode key) {
  game_.input().KeyDown(key);
  keyUps_.emplace_back(frame_ + 1, key);
}

void WholeGameRun::Step(std::string step) { steps_.push_back(std::move(step)); }

}  // namespace cr::testing
