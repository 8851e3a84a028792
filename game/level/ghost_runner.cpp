/*
 * Replays the level's trusted best run as a picture-only copy of the rover and shows how far the
 * player is ahead or behind. OnStart loads the run, and Race sets up the track, the ghost's parts
 * and the checkpoints; without a usable run, parts stays empty and OnLateUpdate does nothing.
 * While the clock runs, the ghost's frame is derived from the game manager's step count, so both
 * runs are compared from their own first clock step and a pause holds both.
 */
#include "game/level/ghost_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/player_settings.h"
#include "game/level/best_runs.h"
#include "game/level/game_manager.h"
#include "game/level/split_label.h"
#include "game/vehicle/rover_pose_recorder.h"

namespace cr {
namespace {

std::optional<int> LevelNumber(const std::string& scene) {
  int level = 0;
  const auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), level);
  if (scene.empty() || error != std::errc() || end != scene.data() + scene.size()) return std::nullopt;
  return level;
}

/// The pieces of the rover a ghost shows: pictures only, never a body or a canvas.
bool PictureOnly(const GameObject& object) {
  return object.GetComponent<SpriteRenderer>() && !object.GetComponent<Rigidbody2D>();
}

void CopyPicture(const SpriteRenderer& from, GameObject& to, float alpha, int sortingOffset) {
  auto& sprite = to.AddComponent<SpriteRenderer>();
  sprite.sprite = from.sprite;
  sprite.shape = from.shape;
  sprite.size = from.size;
  sprite.pivot = from.pivot;
  sprite.color = from.color;
  // Scales the source's own alpha: 0.8 with a ghost alpha of 0.5 gives 0.4. The sorting offset
  // below is added to each piece alike, so the pieces keep their order among themselves.
  sprite.color.a *= alpha;
  sprite.flipX = from.flipX;
  sprite.flipY = from.flipY;
  sprite.sortingLayer = from.sortingLayer;
  sprite.sortingOrder = from.sortingOrder + sortingOffset;
  sprite.textureOffset = from.textureOffset;
}

/// A copy of `source`'s picture as `target`'s, and of the pictures below it when `withChildren`.
void CopyPictures(const GameObject& source, GameObject& target, bool withChildren, float alpha, int sortingOffset) {
  if (const auto* sprite = source.GetComponent<SpriteRenderer>()) CopyPicture(*sprite, target, alpha, sortingOffset);
  if (!withChildren) return;
  for (int i = 0; i < source.transform().childCount(); ++i) {
    const Transform& child = source.transform().GetChild(i);
    // Skipping a child leaves out everything below it as well.
    if (!PictureOnly(child.gameObject())) continue;
    GameObject& copy = GameObject::Create("Ghost" + child.gameObject().name);
    copy.transform().SetParent(&target.transform(), false);
    copy.transform().SetLocalPosition(child.localPosition());
    copy.transform().SetLocalRotation(child.localRotation());
    copy.transform().SetLocalScale(child.localScale());
    CopyPictures(child.gameObject(), copy, true, alpha, sortingOffset);
  }
}

}  // namespace

void GhostRunner::OnStart() {
  if (!recorder || !PlayerSettings::ghost()) return;
  const std::optional<int> level = LevelNumber(Runtime::Current().ActiveSceneName());
  if (!level) return;
  std::optional<ReplayFile> run = BestRuns::Trusted(*level);
  if (!run) return;
  const std::optional<int> steps = BestRuns::ResultNumber(*run, "steps");
  const std::optional<int> start = BestRuns::ResultNumber(*run, "clockStart");
  if (steps && start) Race(std::move(run->poses), *steps, *start);
}

void GhostRunner::Race(PoseTrack aTrack, int steps, int startFrame) {
  if (!recorder || aTrack.sampleCount() == 0 || aTrack.parts.size() != RoverPoseRecorder::kPartCount) return;
  // Parts are addressed by index later, so the names must match in order, not merely be present. A
  // mismatch returns before anything is changed.
  for (int part = 0; part < RoverPoseRecorder::kPartCount; ++part)
    if (aTrack.parts[static_cast<std::size_t>(part)] != RoverPoseRecorder::PartName(part)) return;
  track = std::move(aTrack);
  bestSteps = steps;
  clockStart = startFrame;
  ghostFrame = 0;
  placedFrame_ = -1;
  BuildParts();
  FindCheckpoints();
  PlaceParts();
  splitLabel = Runtime::Current().FindObjectOfType<SplitLabel>();
}

void GhostRunner::BuildParts() {
  // Listed in the recorder's part order, since the index also picks the name and the track's
  // poses. A missing source still gets an empty object below, which keeps the indexes aligned.
  const GameObject* sources[RoverPoseRecorder::kPartCount] = {
      recorder->body ? &recorder->body->gameObject() : nullptr,
      recorder->frontWheel ? &recorder->frontWheel->gameObject() : nullptr,
      recorder->rearWheel ? &recorder->rearWheel->gameObject() : nullptr,
      recorder->hero ? &recorder->hero->gameObject() : nullptr};
  parts.clear();
  for (int part = 0; part < RoverPoseRecorder::kPartCount; ++part) {
    GameObject& ghost = GameObject::Create(std::string("Ghost.") + RoverPoseRecorder::PartName(part));
    // The hero's pictures sit below its object; the body's below-objects are the wheels and lights.
    if (const GameObject* source = sources[part]) {
      // The ghost is given no parent, so it takes the source's world scale; position and turn come
      // from the track.
      ghost.transform().SetLocalScale(source->transform().lossyScale());
      CopyPictures(*source, ghost, part == RoverPoseRecorder::kHero, alpha, sortingOffset);
    }
    parts.emplace_back(&ghost.transform());
  }
}

void GhostRunner::PlaceParts() {
  for (std::size_t part = 0; part < parts.size(); ++part) {
    if (!parts[part]) continue;
    const PoseTrack::Pose pose = track.PoseAt(ghostFrame, static_cast<int>(part));
    // A turn about z, as a quaternion: half the angle's cosine and sine.
    const float half = glm::radians(pose.degrees) / 2;
    parts[part]->SetPosition({pose.position.x, pose.position.y, 0});
    // A turn of 90 degrees has a half of 45, so w and z are both about 0.707.
    parts[part]->SetRotation(Quat(std::cos(half), 0, 0, std::sin(half)));
  }
}

// Scans for the first sample of the body at or past x and returns -1 when the track has none. The
// scan opens a little early: with every at 4 and from at 10, 2.5 is cut to 2, first is 1, and
// samples 1 and 2 are the first pair compared.
double GhostRunner::FrameReaching(float x, double from) const {
  const int first = std::max(0, static_cast<int>(from / track.every) - 1);
  for (int sample = first + 1; sample < track.sampleCount(); ++sample) {
    const float before = track.At(sample - 1, RoverPoseRecorder::kBody).position().x;
    const float now = track.At(sample, RoverPoseRecorder::kBody).position().x;
    if (now < x) continue;
    // The share of the way between the two samples: with 10 before and 14 now, x at 11 gives 0.25.
    // Without forward movement it is 1, which avoids a division by zero.
    const double t = now > before ? (x - before) / (now - before) : 1.0;
    return (sample + t) * track.every;
  }
  return -1;
}

void GhostRunner::FindCheckpoints() {
  checkpointX.clear();
  checkpointSteps.clear();
  nextCheckpoint = 0;
  finishShown = false;
  const float start = track.PoseAt(clockStart, RoverPoseRecorder::kBody).position.x;
  const float finish = track.PoseAt(clockStart + bestSteps - 1, RoverPoseRecorder::kBody).position.x;
  // A run that ends no further right than it began has no distance to take shares of, so it gets
  // no checkpoints; the finish split does not depend on them.
  if (finish <= start) return;
  for (const float share : checkpoints) {
    const float x = start + share * (finish - start);
    const double frame = FrameReaching(x, clockStart);
    // Drops points reached before the clock began, and the -1 of a point not reached. The two
    // lists grow together, so one index serves both.
    if (frame < clockStart) continue;
    checkpointX.push_back(x);
    checkpointSteps.push_back(frame - clockStart + 1);
  }
}

void GhostRunner::OnLateUpdate() {
  if (parts.empty()) return;
  const GameManager* manager = recorder ? recorder->gameManager.Get() : nullptr;
  if (!manager) return;
  if (!manager->gameStarted) {
    // Both runs wait at the start; the ghost sets off when the player does.
    ghostFrame = std::min<double>(recorder->frame, clockStart - 1);
  } else if (manager->isTakingTime) {
    // The player's step 1 shows frame clockStart: with clockStart 30 and 100 steps, the ghost is
    // at frame 129.
    ghostFrame = clockStart + manager->totalSteps - 1;
  } else {
    ghostFrame += 1;  // the level is over: the ghost rolls on through its own finish
  }
  // Paused, or waiting at the start, it stays where it was.
  if (ghostFrame != placedFrame_) {
    placedFrame_ = ghostFrame;
    PlaceParts();
  }
  ShowSplits(*manager);
}

void GhostRunner::ShowSplits(const GameManager& manager) {
  SplitLabel* label = splitLabel.Get();
  if (!label || !recorder->body) return;
  // Shows at most one checkpoint a frame, in order. A player at 290 steps against a stored 299.6,
  // rounded to 300, gets -10, which means ahead.
  if (manager.isTakingTime && !manager.isPaused && nextCheckpoint < checkpointX.size() &&
      recorder->body->position().x >= checkpointX[nextCheckpoint]) {
    label->Show(manager.totalSteps - static_cast<int>(std::lround(checkpointSteps[nextCheckpoint])));
    ++nextCheckpoint;
  }
  // A clock that has started and stopped marks the finish; after a drop no finish split is shown.
  // finishShown keeps it to one showing.
  if (!finishShown && manager.gameStarted && !manager.isTakingTime && !manager.heroDropped) {
    finishShown = true;
    label->Show(manager.totalSteps - bestSteps);
  }
}

void GhostRunner::Bind(TypeBuilder<GhostRunner>& type) { CR_FIELDS(type, recorder, alpha, sortingOffset, checkpoints); }

}  // namespace cr
