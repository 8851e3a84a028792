#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/services/http_poll_module.h"

namespace cr::testing {

/// The game headless with silent audio, over its own assets except that the level scenes "0" to
/// "11" and the outro "GameEnd" are stand-ins holding only medal times (gold 40 s, silver 50 s,
/// bronze 60 s): the results screen and the music are all a level needs here. Fresh in-memory preferences, analytics in
/// a temporary file, scripted input. A test fails on any error written to the debug log.
class ResultsTest : public ::testing::Test {
 protected:
  struct Event {
    std::string name;
    /// As written: text and numbers keep their JSON types.
    nlohmann::json params;
  };

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  /// Links the real assets into `assets`, with a stand-in scene in place of each of `standIns`.
  static void BuildAssets(const std::vector<std::string>& standIns);
  ResultsTest();
  ~ResultsTest() override;

  /// Starts the game at "StartScene" and runs it until its transition has settled.
  void Boot();
  /// Loads `level` and hands it a result the way the game manager does, then adds "LevelEnd". The
  /// screen is created; it reads the result in the next frame.
  void OpenResults(int level, const std::string& endReason, int cookies, float time);
  void Frames(int count);
  /// Frames until `scene` is the active scene (true) or `maxFrames` ran (false).
  bool RunUntilScene(const std::string& scene, int maxFrames = 60);
  /// Events written since Boot (all of them without a boot), in order.
  std::vector<Event> Events() const;

  static std::filesystem::path assets;
  std::filesystem::path folder;
  ScriptedInput input;
  InputModule inputModule{input};
  HttpPollModule http;
  std::unique_ptr<Runtime> runtime;
  std::vector<std::string> sceneLog;
  LogCapture log;

 private:
  std::size_t bootEvents_ = 0;
};

}  // namespace cr::testing
