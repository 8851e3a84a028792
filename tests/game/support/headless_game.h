#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/runtime.h"
#include "engine/input/input_module.h"
#include "engine/input/run_recorder.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/services/http_poll_module.h"

namespace cr::testing {

/// The game as the executable runs it headless: its services over a data folder (best runs kept
/// there too), the real assets, physics, HTTP and scripted input (or another source: a driver), the
/// run recorder, no drawing and no sound.
class HeadlessGame {
 public:
  explicit HeadlessGame(const std::filesystem::path& dataFolder, InputSource* driver = nullptr);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  Runtime& runtime() { return *runtime_; }
  /// What the next frames' input is made of (unless a driver makes it).
  ScriptedInput& input() { return input_; }
  /// One frame of 1/60 s.
  void Frame() { runtime_->Frame(runtime_->clock().fixedDeltaTime); }

 private:
  ScriptedInput input_;
  std::unique_ptr<Runtime> runtime_;
  std::optional<PhysicsWorld> physics_;
  std::optional<InputModule> inputModule_;
  std::optional<RunRecorder> runRecorder_;
  HttpPollModule http_;
};

}  // namespace cr::testing
