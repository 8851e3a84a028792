/*
 * Gives the whole-game tests their input gestures, stored progress and counts over the scene and
 * event logs. Gestures go through the scripted input and advance frames themselves, so their
 * effects can be checked as soon as they return.
 */
#include "flow_fixture.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/services/preferences.h"
#include "game/common/player_data.h"

namespace cr::testing {

void GameFlowTest::SetUpTestSuite() {
  std::vector<std::string> levels;
  for (int level = 0; level < PlayerData::kLevelCount; ++level) levels.push_back(std::to_string(level));
  BuildAssets(levels);
}

void GameFlowTest::StoreProgress(const std::vector<int>& progress) {
  Preferences& prefs = Preferences::Current();
  prefs.SetString("id", "00000000-0000-4000-8000-000000000000");
  // Levels past the end of the list are not written and keep what the preferences already hold.
  for (std::size_t level = 0; level < progress.size(); ++level)
    prefs.SetInt("lvl" + std::to_string(level), progress[level]);
}

void GameFlowTest::Tap(Vec2 screen, int frames) {
  input.MouseMove(screen);
  input.MouseDown(0);
  Frames(frames);
  input.MouseUp(0);
  // The lift needs a frame of its own to be seen, so a tap takes one frame more than it is held.
  Frames(1);
}

void GameFlowTest::Press(KeyCode key) {
  input.KeyDown(key);
  Frames(1);
  input.KeyUp(key);
  Frames(1);
}

Vec2 GameFlowTest::OnScreen(const GameObject& object) {
  return Vec2(Camera::Current()->WorldToScreenPoint(object.transform().position()));
}

int GameFlowTest::TimesLoaded(const std::string& scene) const {
  return static_cast<int>(std::count(sceneLog.begin(), sceneLog.end(), scene));
}

int GameFlowTest::Count(const std::string& event) const {
  const std::vector<Event> all = Events();
  return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const Event& e) { return e.name == event; }));
}

bool GameFlowTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
  // A condition that already holds runs no frame at all.
  for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
  return done();
}

}  // namespace cr::testing
