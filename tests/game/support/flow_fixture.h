#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/types.h"
#include "results_fixture.h"

namespace cr {
class GameObject;
}

namespace cr::testing {

/// The game headless over its real start scene, intro, map, results, outro and credits; only the
/// level scenes "0" to "11" are stand-ins holding their medal times.
class GameFlowTest : public ResultsTest {
 protected:
  static void SetUpTestSuite();

  /// A progress record as the start scene leaves it, with `progress` per level (−1 locked).
  static void StoreProgress(const std::vector<int>& progress);
  /// A touch (the mouse's left button) pressed at `screen` for `frames` frames, then lifted.
  void Tap(Vec2 screen, int frames = 1);
  void Press(KeyCode key);
  /// Where a scene object is on the screen, through the main camera.
  static Vec2 OnScreen(const GameObject& object);
  int TimesLoaded(const std::string& scene) const;
  /// How many times `event` was sent since Boot (all of them without a boot).
  int Count(const std::string& event) const;
  /// Frames until `done` holds (true) or `maxFrames` ran (false).
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
};

}  // namespace cr::testing
