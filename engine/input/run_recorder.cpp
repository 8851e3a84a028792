#include "engine/input/run_recorder.h"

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
  frameCount_ = 0;
  kept_ = true;
}

void RunRecorder::BeginFrame() {
  if (!kept_) return;
  if (frameCount_ == kMaxFrames) {
    kept_ = false;
    runs_ = {};
    checksums_ = {};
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
  if (kept_ && frameCount_ > 0 && frameCount_ % checksumEvery_ == 0 &&
      checksums_.size() < static_cast<std::size_t>(frameCount_ / checksumEvery_))
    checksums_.push_back(checksum_());
}

ReplayFile RunRecorder::Run() const {
  ReplayFile run;
  run.scene = scene_;
  run.checksumEvery = checksumEvery_;
  run.checksums = checksums_;
  run.frames.reserve(static_cast<std::size_t>(frameCount_));
  for (const auto& [repeat, frame] : runs_) run.frames.insert(run.frames.end(), static_cast<std::size_t>(repeat), frame);
  return run;
}

}  // namespace cr
