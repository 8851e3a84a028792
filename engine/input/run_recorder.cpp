/*
 * Records a run as it is played. A scene loaded alone clears everything; from then on BeginFrame
 * adds the frame's input to the last run or starts a new one, EndFrame counts the frame as
 * finished and takes a checksum when one is due, and Run unfolds the stored runs into a
 * ReplayFile. Each recorder remembers the one before it, which becomes current again when the
 * newer one ends.
 */
#include "engine/input/run_recorder.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"

namespace cr {
namespace {
const RunRecorder* current = nullptr;
}  // namespace

RunRecorder::RunRecorder(std::function<std::uint32_t()> checksum, int checksumEvery)
    : checksum_(std::move(checksum)), checksumEvery_(checksumEvery), previous_(current) {
  current = this;
}

RunRecorder::~RunRecorder() {
  if (current == this) current = previous_;
}

const RunRecorder* RunRecorder::Current() { return current; }

void RunRecorder::SceneLoaded(Scene& scene, bool alone) {
  if (!alone) return;
  // The load ends the frame that asked for it: the run starts with the next one.
  scene_ = scene.name();
  runs_.clear();
  checksums_.clear();
  // A checksum a second for the longest run kept: taking them allocates nothing in play.
  checksums_.reserve(static_cast<std::size_t>(kMaxFrames / checksumEvery_));
  frameCount_ = 0;
  finished_ = 0;
  kept_ = true;
}

void RunRecorder::BeginFrame() {
  if (!kept_) return;
  if (frameCount_ == kMaxFrames) {
    kept_ = false;
    runs_ = {};
    checksums_ = {};
    finished_ = 0;
    return;
  }
  const InputFrame& frame = Input::CurrentFrame();
  if (!runs_.empty() && runs_.back().second == frame) {
    runs_.back().first++;
  } else {
    runs_.emplace_back(1, frame);
  }
  frameCount_++;
}

void RunRecorder::EndFrame() {
  if (!kept_) return;
  finished_ = frameCount_;
  // The frame that loaded the scene ends with a count of 0, and 0 % checksumEvery_ is 0: without
  // the first test it would add a checksum.
  if (finished_ > 0 && finished_ % checksumEvery_ == 0) checksums_.push_back(checksum_());
}

ReplayFile RunRecorder::Run() const {
  ReplayFile run;
  run.scene = scene_;
  run.checksumEvery = checksumEvery_;
  run.checksums = checksums_;
  run.frames.reserve(static_cast<std::size_t>(finished_));
  for (const auto& [repeat, frame] : runs_) {
    // Leaves out a frame begun but not ended: with runs_ holding 5 frames and finished_ at 4, the
    // last run gives one fewer.
    const auto wanted = std::min<std::size_t>(static_cast<std::size_t>(repeat),
                                              static_cast<std::size_t>(finished_) - run.frames.size());
    run.frames.insert(run.frames.end(), wanted, frame);
  }
  return run;
}

}  // namespace cr
