#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime_module.h"
#include "engine/input/replay_file.h"

namespace cr {

/// Keeps the input of every frame since a scene was last loaded alone, and a checksum of the state
/// after every `checksumEvery`th of those frames: the run so far, which Run() gives as a replay of
/// it (started with that scene, it plays the same frames again). Add it after the InputModule, so
/// that it copies each frame's input as the frame begins. The game takes the run through Current().
class RunRecorder : public RuntimeModule {
 public:
  /// A run longer than this (20 minutes) is no longer kept: its frames would only cost memory.
  static constexpr int kMaxFrames = 20 * 60 * 60;

  /// `checksum` hashes the state at the end of a frame (StateChecksum of the runtime).
  explicit RunRecorder(std::function<std::uint32_t()> checksum, int checksumEvery = 60);
  ~RunRecorder() override;
  /// The recorder of the running game, or null.
  static const RunRecorder* Current();

  void BeginFrame() override;
  void EndFrame() override;
  void SceneLoaded(Scene& scene, bool alone) override;

  /// Frames played to their end since the scene loaded.
  int frameCount() const { return finished_; }
  /// False when the run outgrew kMaxFrames and was dropped.
  bool kept() const { return kept_; }
  /// The run since the scene loaded, up to the last frame played to its end (the one under way is
  /// not part of it yet); no frames when it was not kept.
  ReplayFile Run() const;

 private:
  std::function<std::uint32_t()> checksum_;
  int checksumEvery_;
  std::string scene_;
  /// Runs of equal frames, as the replay file stores them: memory follows what changes.
  std::vector<std::pair<int, InputFrame>> runs_;
  std::vector<std::uint32_t> checksums_;
  int frameCount_ = 0;
  int finished_ = 0;
  bool kept_ = true;
  const RunRecorder* previous_ = nullptr;
};

}  // namespace cr
